#!/usr/bin/env python3
"""Breaks the program one token at a time and sees whether a test notices: a break that every
test passes is either an equivalent change or a behaviour that no test pins.

    scripts/mutation-sweep.py [PATH ...] [--every L | --sample N | --fraction F] [--seed S]
        [--jobs J] [--build-jobs B] [--no-gl] [--e2e auto|on|off] [--sanitize]
        [--work DIR] [--out DIR] [--rerun TABLE | --resume TABLE | --report TABLE] [--list]

    e.g. scripts/mutation-sweep.py src/utility --every 8 --sanitize --out /tmp/sweep

PATH: source files or folders (default: every .cpp and .h of src/ outside src/platform/).
Each file gives a seeded sample of its possible breaks (breaks_of below: + - * / and their
compound forms, comparisons, && ||, ! and unary minus removed, integer and float literals,
true/false, an index +-1, the two arguments of a call swapped): one per L lines of code
(default 6), N in all spread by lines, or a share F of each file's; at least --min-per-file.
--list prints the sample and stops.

Each of the --jobs workers (default: a third of the cores) copies the working tree to its own
folder under --work (default: a new temporary folder; name one to keep the builds, so that a
second run builds only what changed), configures a RelWithDebInfo build without -Werror (a
warning is not a catch), builds the test programs and runs them once unbroken. Then, for each
break: apply it, build the test programs, run those that were relinked (unit, then GL under the
worker's own Xvfb, then end-to-end: by default only for breaks in src/frame/), stop at the
first failure and restore the file (also on Ctrl-C). With --sanitize a survivor is tried once
more by the unit tests of a Debug+sanitizer build. A test program past its time limit (five
times its unbroken run, at least a minute) is a catch ("timeout"); a break that does not
compile is "nobuild"; an end-to-end catch counts only if the unbroken tree passes that test.

--out DIR gets breaks.tsv (one row per break), summary.txt (per folder and per file) and
survivors.md. --rerun TABLE tries only the survivors of an earlier breaks.tsv again, found by
their line's text (after new tests); --resume TABLE goes on with a sweep that was stopped;
--report TABLE writes the summary and the survivors again. Survivors named in
scripts/mutation-equivalent.txt are reported as "equivalent".
"""
import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from collections import Counter, defaultdict
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
EQUIVALENT_FILE = ROOT / "scripts" / "mutation-equivalent.txt"
FOLDERS = ["src/base", "src/starsystem", "src/world", "src/scene", "src/scene/overlay",
           "src/frame", "src/utility"]
COLUMNS = ["file", "line", "col", "kind", "original", "replacement", "result", "detail",
           "seconds", "source"]

# ---------------------------------------------------------------------------------------------
# Tokens. Comments, strings, character literals and preprocessor lines are read as one token
# each and never broken.
TOKEN = re.compile(r"""
    (?P<space>\s+)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<string>(?:u8|u|U|L)?R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"
             |(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
  | (?P<char>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])*')
  | (?P<number>\.?\d(?:[eEpP][+-]|[\w.']|'\d)*)
  | (?P<ident>[A-Za-z_]\w*)
  | (?P<op>->\*?|<=>|<<=|>>=|\.\.\.|::|\+\+|--|&&|\|\||[-+*/%&|^!=<>]=|<<|>>|[^\s\w])
""", re.S | re.X)


class Tok:
    def __init__(self, kind, text, start):
        self.kind, self.text, self.start, self.end = kind, text, start, start + len(text)


def tokens(text):
    """The code tokens of a file, without spaces, comments and preprocessor lines."""
    out, pos = [], 0
    while pos < len(text):
        line_start = text.rfind("\n", 0, pos) + 1
        if text[pos] == "#" and not text[line_start:pos].strip():
            while True:  # a preprocessor line, with its continuations
                end = text.find("\n", pos)
                end = len(text) if end < 0 else end
                if not text[pos:end].rstrip().endswith("\\"):
                    break
                pos = end + 1
            pos = end
            continue
        m = TOKEN.match(text, pos)
        if m.lastgroup not in ("space", "comment"):
            out.append(Tok(m.lastgroup, m.group(), pos))
        pos = m.end()
    return out


# ---------------------------------------------------------------------------------------------
# Breaks. Each is one (start, end, replacement) on one line. The code is clang-formatted, so a
# binary operator has a space on both sides: that tells `a < b` from `std::vector<int>`,
# `a * b` from `T* p` and `a && b` from `T&& r`.
SWAP_OP = {"+": "-", "-": "+", "*": "/", "/": "*", "+=": "-=", "-=": "+=", "*=": "/=",
           "/=": "*=", "<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "==",
           "&&": "||", "||": "&&"}
KIND_OF_OP = {"+": "arith", "-": "arith", "*": "arith", "/": "arith", "+=": "arith",
              "-=": "arith", "*=": "arith", "/=": "arith", "&&": "logic", "||": "logic"}
KEYWORDS = {"return", "case", "throw", "else", "do", "co_return", "if", "while", "for",
            "switch", "sizeof", "alignof", "decltype", "static_assert", "catch", "new",
            "delete", "and", "or", "not"}
# Swapping the arguments of these changes nothing.
SYMMETRIC_CALLS = {"max", "min", "hypot", "swap", "Max", "Min"}


def spaced(text, tok):
    return tok.start > 0 and text[tok.start - 1] in " \n" and text[tok.end:tok.end + 1] in (
        " ", "\n")


def matching(toks, i, open_, close):
    """The index of the bracket that closes toks[i], or None."""
    depth = 0
    for j in range(i, len(toks)):
        depth += (toks[j].text == open_) - (toks[j].text == close)
        if depth == 0:
            return j
    return None


def bump_int(text):
    m = re.fullmatch(r"(0[xX][0-9a-fA-F']+|[0-9']+)([uUlLzZ]*)", text)
    if not m or (m.group(1).startswith("0") and len(m.group(1)) > 1
                 and not m.group(1)[1] in "xX"):
        return None  # octal and binary literals are left alone
    digits, suffix = m.group(1).replace("'", ""), m.group(2)
    if digits[:2] in ("0x", "0X"):
        form = "%X" if digits[2:].isupper() else "%x"
        return digits[:2] + form % (int(digits, 16) + 1) + suffix
    value = int(digits)
    return str({0: 1, 1: 0}.get(value, value + 1)) + suffix


def bump_float(text):
    """The first significant digit changed (0.25 -> 0.35, 9.5 -> 8.5, 0.0 -> 1.0)."""
    mantissa = re.match(r"[0-9.']*", text).group()
    for i, ch in enumerate(mantissa):
        if ch in "123456789":
            return text[:i] + ("8" if ch == "9" else str(int(ch) + 1)) + text[i + 1:]
    i = next(i for i, ch in enumerate(text) if ch.isdigit())
    return text[:i] + "1" + text[i + 1:]


def simple_argument(arg):
    """A call argument cheap to move: no brackets, no declaration (`int a`, `Ref<T> a`)."""
    if not arg or arg[-1].text in ("*", "&", "&&") or any(
            t.kind in ("string", "char") or t.text in "([{}])" for t in arg):
        return False
    return not any(b.kind == "ident" and (a.kind == "ident" or a.text in (">", "*", "&"))
                   for a, b in zip(arg, arg[1:]))


def breaks_of(text, rng):
    """Every break of one file: (start, end, replacement, kind)."""
    toks = tokens(text)
    found = []
    for i, t in enumerate(toks):
        prev = toks[i - 1] if i else None
        if prev is not None and prev.text == "operator":
            continue
        nxt = toks[i + 1] if i + 1 < len(toks) else None
        if t.text in SWAP_OP and spaced(text, t):
            if t.text in ("+", "+=") and "string" in (prev.kind, nxt.kind):
                continue  # text joined, not a sum
            found.append((t.start, t.end, SWAP_OP[t.text], KIND_OF_OP.get(t.text, "compare")))
        elif t.text == "!" and nxt is not None and nxt.start == t.end:
            found.append((t.start, t.end, "", "not"))
        elif (t.text == "-" and nxt is not None and nxt.start == t.end and prev is not None
              and (prev.kind == "op" and prev.text not in (")", "]", "}", "++", "--")
                   or prev.text in KEYWORDS)):
            found.append((t.start, t.end, "", "negate"))
        elif t.kind == "number":
            is_float = not t.text.lower().startswith("0x") and re.search(r"[.eE]", t.text)
            new = bump_float(t.text) if is_float else bump_int(t.text)
            if new is not None and new != t.text:
                found.append((t.start, t.end, new, "float" if is_float else "int"))
        elif t.text in ("true", "false"):
            found.append((t.start, t.end, "false" if t.text == "true" else "true", "bool"))
        elif (t.text == "[" and prev is not None and prev.end == t.start
              and (prev.kind == "ident" and prev.text not in KEYWORDS or prev.text in ")]")
              and not (i >= 2 and toks[i - 2].kind == "ident"
                       and toks[i - 2].text not in KEYWORDS)):
            j = matching(toks, i, "[", "]")  # an index, not a declaration `float a[3]`
            if j is None or j == i + 1 or "\n" in text[t.start:toks[j].end]:
                continue
            inner = text[t.end:toks[j].start]
            inner = inner if j == i + 2 else "(" + inner + ")"
            found.append((t.end, toks[j].start, inner + rng.choice([" + 1", " - 1"]), "index"))
        elif (t.text == "(" and prev is not None and prev.kind == "ident"
              and prev.end == t.start and prev.text not in KEYWORDS | SYMMETRIC_CALLS):
            j = matching(toks, i, "(", ")")
            if j is None or "\n" in text[t.start:toks[j].end]:
                continue
            inner = toks[i + 1:j]
            commas = [k for k, a in enumerate(inner) if a.text == ","]
            if len(commas) != 1:
                continue
            a, b = inner[:commas[0]], inner[commas[0] + 1:]
            ta, tb = (text[x[0].start:x[-1].end] if x else "" for x in (a, b))
            if simple_argument(a) and simple_argument(b) and ta != tb:
                found.append((a[0].start, b[-1].end, tb + ", " + ta, "swap"))
    return found


class Break:
    def __init__(self, file, line, col, kind, original, replacement, source):
        self.file, self.line, self.col, self.kind = file, line, col, kind
        self.original, self.replacement, self.source = original, replacement, source
        self.result, self.detail, self.seconds = "", "", 0.0

    def keys(self):
        """The names of this break in the equivalent breaks: with and without its column in
        the trimmed line."""
        change = self.original + " -> " + self.replacement
        column = self.col - (len(self.source) - len(self.source.lstrip()))
        return [(self.file, self.source.strip(), normal_change(c))
                for c in ("%s @%d" % (change, column), change)]

    def applied_to(self, text):
        """The file's text with this break, or None when the line no longer holds it."""
        lines = text.split("\n")
        candidates = [n for n, s in enumerate(lines, 1) if s == self.source]
        if not candidates:
            return None
        n = min(candidates, key=lambda n: abs(n - self.line))
        s = lines[n - 1]
        c = self.col - 1
        if s[c:c + len(self.original)] != self.original:
            return None
        self.line = n
        lines[n - 1] = s[:c] + self.replacement + s[c + len(self.original):]
        return "\n".join(lines)

    def row(self):
        return [self.file, str(self.line), str(self.col), self.kind, self.original,
                self.replacement, self.result, self.detail, "%.1f" % self.seconds,
                self.source.replace("\t", " ")]


def code_lines(text):
    return len({text.count("\n", 0, t.start) for t in tokens(text)})


def sample_breaks(files, per_line, fraction, min_per_file, seed):
    """A seeded sample of each file's breaks: per_line breaks a line of code, or the fraction
    of its possible breaks, and at least min_per_file (each file has a generator of its own, so
    one file's sample does not depend on the others)."""
    chosen = []
    for rel in files:
        text = (ROOT / rel).read_text()
        rng = random.Random("%s:%s" % (seed, rel))
        every = breaks_of(text, rng)
        wanted = fraction * len(every) if fraction is not None else per_line * code_lines(text)
        count = min(len(every), max(min_per_file, round(wanted)))
        for start, end, replacement, kind in sorted(rng.sample(every, count)):
            line = text.count("\n", 0, start) + 1
            line_start = text.rfind("\n", 0, start) + 1
            line_end = text.find("\n", start)
            source = text[line_start:line_end if line_end >= 0 else len(text)]
            chosen.append(Break(rel, line, start - line_start + 1, kind, text[start:end],
                                replacement, source))
    return chosen


def source_files(paths):
    paths = paths or ["src"]
    files = set()
    for p in paths:
        p = (ROOT / p).resolve() if not Path(p).is_absolute() else Path(p)
        found = [p] if p.is_file() else [f for f in p.rglob("*") if f.suffix in (".cpp", ".h")]
        for f in found:
            rel = f.relative_to(ROOT).as_posix()
            if not rel.startswith("src/platform/") and rel.startswith("src/"):
                files.add(rel)
    return sorted(files)


# ---------------------------------------------------------------------------------------------
# Tables.
def read_table(path):
    breaks = []
    with open(path) as f:
        header = f.readline().rstrip("\n").split("\t")
        for line in f:
            v = dict(zip(header, line.rstrip("\n").split("\t", len(header) - 1)))
            b = Break(v["file"], int(v["line"]), int(v["col"]), v["kind"], v["original"],
                      v["replacement"], v["source"])
            b.result, b.detail, b.seconds = v["result"], v["detail"], float(v["seconds"])
            breaks.append(b)
    return breaks


def normal_change(change):
    """A break's "original -> replacement [@column]" with single spaces, so that a deletion
    ("! -> ") reads the same in the file, where its trailing space is easily lost."""
    return " ".join(change.split())


def read_equivalent():
    """Lines: file <TAB> source line (trimmed) <TAB> original -> replacement [@column in the
    trimmed line, where the token comes more than once] <TAB> why nothing changes."""
    known = {}
    if EQUIVALENT_FILE.exists():
        for line in EQUIVALENT_FILE.read_text().splitlines():
            if line.strip() and not line.startswith("#"):
                file, source, change, reason = line.split("\t")
                known[(file, source.strip(), normal_change(change))] = reason
    return known


def folder_of(file):
    return max((f for f in FOLDERS if file.startswith(f + "/")), key=len,
               default=os.path.dirname(file))


def write_reports(out, breaks, elapsed, jobs):
    breaks = sorted(breaks, key=lambda b: (b.file, b.line, b.col))
    equivalent = read_equivalent()
    for b in breaks:
        reason = next((equivalent[k] for k in b.keys() if k in equivalent), None)
        if b.result in ("survived", "equivalent") and reason:
            b.result, b.detail = "equivalent", reason
        elif b.result == "equivalent":  # no longer listed
            b.result, b.detail = "survived", ""
    with open(out / "breaks.tsv", "w") as f:
        f.write("\t".join(COLUMNS) + "\n")
        for b in breaks:
            f.write("\t".join(b.row()) + "\n")

    def counts(group):
        c = Counter("caught" if b.result == "timeout" else b.result for b in group)
        return "%6d %6d %8d %10d %7d %7d" % (len(group) - c[""], c["caught"], c["survived"],
                                             c["equivalent"], c["nobuild"], c[""])
    head = "%-40s %6s %6s %8s %10s %7s %7s" % ("", "tried", "caught", "survived",
                                              "equivalent", "nobuild", "not run")
    by_folder, by_file = defaultdict(list), defaultdict(list)
    for b in breaks:
        by_folder[folder_of(b.file)].append(b)
        by_file[b.file].append(b)
    others = sorted(set(by_folder) - set(FOLDERS))
    tried = [b for b in breaks if b.result]
    run = [b for b in tried if b.result != "nobuild"]
    lines = [head] + ["%-40s %s" % (k, counts(by_folder[k])) for k in FOLDERS + others
                      if by_folder[k]]
    lines += ["%-40s %s" % ("all", counts(breaks)), "",
              "caught includes %d timeouts; %.1f worker-seconds a break" % (
                  sum(b.result == "timeout" for b in breaks),
                  sum(b.seconds for b in tried) / max(1, len(tried)))]
    if jobs:
        lines[-1] += "; %d breaks built and ran in %.0f s on %d workers" % (len(run), elapsed,
                                                                           jobs)
    lines += ["", head]
    lines += ["%-40s %s" % (k, counts(v)) for k, v in sorted(by_file.items())]
    (out / "summary.txt").write_text("\n".join(lines) + "\n")

    md = ["# Survivors", ""]
    for folder in FOLDERS + others:
        files = [f for f in sorted(by_file) if folder_of(f) == folder
                 and any(b.result == "survived" for b in by_file[f])]
        if files:
            md += ["## " + folder, ""]
        for f in files:
            md += ["### " + f, ""]
            for b in by_file[f]:
                if b.result == "survived":
                    md.append("- %s:%d:%d `%s` -> `%s` (%s): `%s`" % (
                        b.file, b.line, b.col, b.original, b.replacement, b.kind,
                        b.source.strip()))
            md.append("")
    (out / "survivors.md").write_text("\n".join(md))
    return "\n".join(lines[:len(by_folder) + 4])


# ---------------------------------------------------------------------------------------------
# Workers: one copy of the tree each, with its own build, its own X server, one break at a time.
STOP = threading.Event()


def copy_tree(dest):
    """Copies the working tree's files to dest, rewriting only those that differ (so that a
    second run rebuilds only what changed), and removes the sources that are gone (a file
    renamed since the last run)."""
    listed = subprocess.run(["git", "-C", str(ROOT), "ls-files", "-z", "--cached", "--others",
                             "--exclude-standard"], check=True, capture_output=True).stdout
    names = {rel for rel in listed.decode().split("\0") if rel and (ROOT / rel).is_file()}
    for rel in names:
        src, dst = ROOT / rel, dest / rel
        data = src.read_bytes()
        if not dst.exists() or dst.read_bytes() != data:
            dst.parent.mkdir(parents=True, exist_ok=True)
            dst.write_bytes(data)
            shutil.copymode(src, dst)
    for folder in ("src", "tests", "tools", "bench"):
        for f in (dest / folder).rglob("*"):
            if f.is_file() and f.relative_to(dest).as_posix() not in names:
                f.unlink()


class Worker:
    def __init__(self, number, args):
        self.number, self.args = number, args
        self.tree = Path(args.work) / ("w%d" % number)
        self.log = open(Path(args.work) / ("w%d.log" % number), "a")
        self.proc = None
        self.display = None
        self.builds = {}  # build folder -> {test name: (command, label, watched files)}
        self.seen = {}  # watched file -> modification time after the last build
        self.limit = {}  # (build, test) -> seconds

    def run(self, cmd, timeout=None, cwd=None, env=None):
        """Runs cmd, logging its output; returns its exit code, or None past the timeout."""
        if STOP.is_set():
            raise KeyboardInterrupt
        self.log.write("$ %s\n" % " ".join(map(str, cmd)))
        self.log.flush()
        self.proc = subprocess.Popen(cmd, cwd=cwd, env=env, stdout=self.log,
                                     stderr=subprocess.STDOUT, start_new_session=True)
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None
        finally:
            self.kill()
            if STOP.is_set():
                raise KeyboardInterrupt

    def kill(self):
        if self.proc is not None and self.proc.poll() is None:
            try:
                os.killpg(self.proc.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.proc.wait()

    def start_display(self):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                      "1920x1080x24", "-nolisten", "tcp"], pass_fds=[write],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     start_new_session=True)
        os.close(write)
        with os.fdopen(read) as f:
            self.display = ":" + f.readline().strip()

    def configure(self, build, sanitize):
        generator = ["-G", "Ninja"] if shutil.which("ninja") else []
        flags = ["-DCMAKE_BUILD_TYPE=Debug", "-DQUORVAST_SANITIZE=ON"] if sanitize else [
            "-DCMAKE_BUILD_TYPE=RelWithDebInfo"]
        if self.run(["cmake", "-S", self.tree, "-B", self.tree / build, *generator, *flags,
                     "-DQUORVAST_WERROR=OFF"]) != 0:
            sys.exit("worker %d: cmake failed (see %s)" % (self.number, self.log.name))
        listing = json.loads(subprocess.run(
            ["ctest", "--test-dir", self.tree / build, "--show-only=json-v1"],
            capture_output=True, text=True, check=True).stdout)
        tests = {}
        viewer = self.tree / build / "bin" / "quorvast"
        for t in listing["tests"]:
            props = {p["name"]: p["value"] for p in t.get("properties", [])}
            label = props.get("LABELS", ["unit"])[0]
            if label == "gl" and not self.args.gl:
                continue
            # ctest names no command before the program is built: the test programs are
            # built into tests/ under their test's name
            command = t.get("command") or [str(self.tree / build / "tests" / t["name"])]
            env = dict(e.split("=", 1) for e in props.get("ENVIRONMENT", []))
            watched = [Path(command[0])] + ([viewer] if label == "e2e" else [])
            tests[t["name"]] = (command, label, watched, props.get("WORKING_DIRECTORY"), env)
        self.builds[build] = tests

    def targets(self, build, e2e, labels=("unit", "gl", "e2e")):
        names = [n for n, (_, label, *_) in self.builds[build].items()
                 if label in labels and (label != "e2e" or e2e)]
        return names + (["quorvast"] if e2e else [])

    def build(self, build, e2e, labels=("unit", "gl", "e2e")):
        """Builds the test programs; returns those relinked, or None when the build fails."""
        jobs = str(self.args.build_jobs)
        if self.run(["cmake", "--build", self.tree / build, "-j", jobs, "--target",
                     *self.targets(build, e2e, labels)], timeout=1800) != 0:
            return None
        changed = []
        for name, (_, label, watched, *_) in self.builds[build].items():
            if label not in labels or (label == "e2e" and not e2e):
                continue
            times = [f.stat().st_mtime_ns if f.exists() else 0 for f in watched]
            if any(self.seen.get(f) != t for f, t in zip(watched, times)):
                changed.append(name)
            self.seen.update(zip(watched, times))
        order = {"unit": 0, "gl": 1, "e2e": 2}
        return sorted(changed, key=lambda n: (order[self.builds[build][n][1]],
                                              self.limit.get((build, n), 0)))

    def test(self, build, name):
        """'pass', 'fail' or 'timeout' of one test program."""
        command, label, _, cwd, extra = self.builds[build][name]
        env = dict(os.environ, **extra)
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("DISPLAY", None)  # the unit tests run without a display
        if label != "unit":
            env["DISPLAY"] = self.display
        start = time.monotonic()
        code = self.run(command, timeout=self.limit.get((build, name), 600), env=env, cwd=cwd)
        if (build, name) not in self.limit:  # the baseline sets the time limit
            self.limit[(build, name)] = max(60.0, 5 * (time.monotonic() - start))
        return "timeout" if code is None else "pass" if code == 0 else "fail"

    def prepare(self, e2e):
        self.tree.mkdir(parents=True, exist_ok=True)
        copy_tree(self.tree)
        self.start_display()
        for build, sanitize in [("build", False)] + [("build-sanitize", True)] * \
                self.args.sanitize:
            self.configure(build, sanitize)
            labels = ("unit",) if sanitize else ("unit", "gl", "e2e")
            programs = self.build(build, e2e, labels)
            if programs is None:
                sys.exit("worker %d: the unbroken tree does not build (see %s)" % (
                    self.number, self.log.name))
            for name in programs:  # a second try: the end-to-end tests hang on timing
                if self.test(build, name) == "pass" or self.test(build, name) == "pass":
                    continue
                if self.builds[build][name][1] == "e2e":
                    print("worker %d: %s fails on the unbroken tree: left out" % (
                        self.number, name), file=sys.stderr, flush=True)
                    del self.builds[build][name]
                else:
                    sys.exit("worker %d: %s fails on the unbroken tree (see %s)" % (
                        self.number, name, self.log.name))

    def attempt(self, b):
        path = self.tree / b.file
        original = path.read_text()
        broken = b.applied_to(original)
        if broken is None:
            b.result, b.detail = "stale", "the line is no longer there"
            return
        start = time.monotonic()
        e2e = self.args.e2e == "on" or (self.args.e2e == "auto" and b.file.startswith(
            "src/frame/"))
        try:
            path.write_text(broken)
            b.result = "survived"
            for build, labels in [("build", ("unit", "gl", "e2e"))] + \
                    [("build-sanitize", ("unit",))] * self.args.sanitize:
                programs = self.build(build, e2e, labels)
                if programs is None:
                    b.result, b.detail = "nobuild", build
                    break
                for name in programs:
                    outcome = self.test(build, name)
                    if outcome != "pass":
                        b.result = "caught" if outcome == "fail" else "timeout"
                        b.detail = name if build == "build" else "sanitize:" + name
                        break
                if b.result != "survived":
                    break
        except KeyboardInterrupt:
            b.result, b.detail = "", ""  # not run: a stop is no verdict
            raise
        finally:
            path.write_text(original)
        if b.result in ("caught", "timeout") and b.detail in self.builds["build"] and \
                self.builds["build"][b.detail][1] == "e2e" and self.build("build", e2e) is not None \
                and self.test("build", b.detail) != "pass":
            # a catch by an end-to-end test holds only where the unbroken tree passes it
            b.result, b.detail = "survived", b.detail + " fails unbroken too"
        b.seconds = time.monotonic() - start
        self.log.write("== %s:%d %s -> %s: %s %s\n" % (b.file, b.line, b.original,
                                                       b.replacement, b.result, b.detail))

    def close(self):
        self.kill()
        if getattr(self, "xvfb", None):
            self.xvfb.kill()
            self.xvfb.wait()


def sweep(breaks, args, out):
    # One file's breaks together, so that a worker mostly rebuilds one file; the files in a
    # seeded order, so that a sweep stopped early has tried a fair share of every folder, and
    # the headers last, as a break in one rebuilds much.
    files = sorted({b.file for b in breaks})
    random.Random(args.seed).shuffle(files)
    place = {f: (f.endswith(".h"), n) for n, f in enumerate(files)}
    queue = sorted((b for b in breaks if not b.result), reverse=True,
                   key=lambda b: (place[b.file], b.line, b.col))
    lock = threading.Lock()
    table = open(out / "breaks.tsv", "w")
    table.write("\t".join(COLUMNS) + "\n")
    e2e = args.e2e == "on" or (args.e2e == "auto" and any(
        b.file.startswith("src/frame/") for b in queue))
    workers = [Worker(n, args) for n in range(min(args.jobs, len(queue)))]
    for b in breaks:  # the rows of a resumed sweep that are done already
        if b.result:
            table.write("\t".join(b.row()) + "\n")
    errors = []
    done, total = [0], len(queue)

    def work(w):
        try:
            w.prepare(e2e)
            while not STOP.is_set():
                with lock:
                    if not queue:
                        return
                    b = queue.pop()
                w.attempt(b)
                with lock:
                    done[0] += 1
                    table.write("\t".join(b.row()) + "\n")
                    table.flush()
                    print("[%d/%d] %s:%d %s -> %s: %s %s" % (
                        done[0], total, b.file, b.line, b.original, b.replacement,
                        b.result, b.detail), flush=True)
        except KeyboardInterrupt:
            pass
        except BaseException as e:  # noqa: B902 - reported below, the others stop
            errors.append(str(e) if isinstance(e, SystemExit) else "worker %d: %r" % (w.number, e))
            STOP.set()
        finally:
            w.close()

    threads = [threading.Thread(target=work, args=(w,)) for w in workers]
    start = time.monotonic()
    for t in threads:
        t.start()
    try:
        for t in threads:
            while t.is_alive():
                t.join(0.5)
    except KeyboardInterrupt:
        print("stopping: the workers restore their files", file=sys.stderr)
        STOP.set()
        for w in workers:
            w.kill()
        for t in threads:
            t.join()
    table.close()
    for e in errors:
        print(e, file=sys.stderr)
    return time.monotonic() - start, len(workers)


def main():
    cores = os.cpu_count() or 2
    p = argparse.ArgumentParser(description=__doc__,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("paths", nargs="*", help="files or folders under src/ (default: src/)")
    group = p.add_mutually_exclusive_group()
    group.add_argument("--every", type=float, default=6,
                       help="one break per this many lines of code (default 6)")
    group.add_argument("--sample", type=int, help="about this many breaks in all")
    group.add_argument("--fraction", type=float, help="this share of each file's breaks")
    p.add_argument("--min-per-file", type=int, default=3)
    p.add_argument("--seed", default="1")
    p.add_argument("--jobs", type=int, default=max(1, cores // 3), help="workers")
    p.add_argument("--build-jobs", type=int, default=2, help="build jobs of each worker")
    p.add_argument("--no-gl", dest="gl", action="store_false", help="skip the GL tests")
    p.add_argument("--e2e", choices=["auto", "on", "off"], default="auto",
                   help="end-to-end tests (auto: for breaks in src/frame/ only)")
    p.add_argument("--sanitize", action="store_true",
                   help="try survivors again in a Debug+sanitizer build")
    p.add_argument("--work", help="folder of the workers' trees (default: a temporary one)")
    p.add_argument("--out", default="mutation-sweep", help="folder of the results")
    p.add_argument("--rerun", help="an earlier breaks.tsv: try its survivors again")
    p.add_argument("--resume", help="the breaks.tsv of a stopped sweep: try what it did not")
    p.add_argument("--report", help="a breaks.tsv: write its summary and survivors again (after"
                   " a change of the equivalent breaks) and stop")
    p.add_argument("--list", action="store_true", help="print the sample and stop")
    args = p.parse_args()

    if args.report:
        out = Path(args.out)
        out.mkdir(parents=True, exist_ok=True)
        print(write_reports(out, read_table(args.report), 0, 0))
        return
    if args.rerun:
        breaks = [b for b in read_table(args.rerun) if b.result == "survived"]
        for b in breaks:
            b.result, b.detail = "", ""
    elif args.resume:
        breaks = read_table(args.resume)
    else:
        files = source_files(args.paths)
        per_line = 1 / args.every
        if args.sample is not None:
            per_line = args.sample / sum(code_lines((ROOT / f).read_text()) for f in files)
        breaks = sample_breaks(files, per_line, args.fraction, args.min_per_file, args.seed)
    if args.list:
        for b in breaks:
            print("%s:%d:%d %s `%s` -> `%s`   %s" % (b.file, b.line, b.col, b.kind,
                                                  b.original, b.replacement, b.source.strip()))
        print("%d breaks" % len(breaks))
        return
    args.work = args.work or tempfile.mkdtemp(prefix="quorvast-mutation-")
    if Path(args.work).resolve().is_relative_to(ROOT):
        sys.exit("--work must be outside the repository")
    Path(args.work).mkdir(parents=True, exist_ok=True)
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    print("%d breaks, %d workers in %s" % (len(breaks), min(args.jobs, len(breaks)),
                                          args.work), flush=True)
    for sig in (signal.SIGINT, signal.SIGTERM):  # also when started in the background
        signal.signal(sig, signal.default_int_handler)
    elapsed, jobs = sweep(breaks, args, out)
    print(write_reports(out, breaks, elapsed, jobs))
    print("results in %s" % out)


if __name__ == "__main__":
    main()
