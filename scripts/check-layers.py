#!/usr/bin/env python3
"""Checks the layering of src/: every include points down a layer, and only the platform calls GL.

    python3 scripts/check-layers.py      # prints each offending line; exit status 1 if any

The table below is the one of docs/architecture.md: a folder may include its own headers and
those of the folders listed for it. Comments and string literals are ignored when looking for
GL calls.
"""
import pathlib
import re
import sys

PLATFORM = ["platform/core", "platform/io", "platform/pixmap", "platform/gui",
            "platform/graphics2d", "platform/audio", "platform/kit"]

# Folder (relative to src/) -> the folders below it that it may include.
ALLOWED = {
    "platform/core": [],
    "platform/io": ["platform/core"],
    "platform/pixmap": ["platform/core", "platform/io"],
    "platform/gui": ["platform/core"],
    "platform/graphics2d": ["platform/core", "platform/io", "platform/pixmap", "platform/gui"],
    "platform/audio": ["platform/core", "platform/io"],
    "platform/kit": ["platform/core", "platform/io", "platform/pixmap"],
    "base": ["platform/core", "platform/io"],
    "starsystem": ["base", "platform/core", "platform/io"],
    "world": ["starsystem", "base"] + PLATFORM,
    "utility": ["base"] + PLATFORM,
    "scene": ["world", "starsystem", "base"] + PLATFORM,
    "scene/overlay": ["scene", "world", "starsystem", "base"] + PLATFORM,
    "frame": ["scene/overlay", "scene", "utility", "world", "starsystem", "base"] + PLATFORM,
    "": ["frame"] + PLATFORM,  # src/main.cpp
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
GL_USE = re.compile(r"#\s*include\s*<GL/|\bgl[A-Z]\w*\s*\(|\bGL_[A-Z0-9_]+\b|\bGLEW_\w+"
                    r"|\bGL(?:int|uint|float|double|enum|boolean|bitfield|sizei|ubyte)\b")
COMMENT_OR_STRING = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"', re.S)


def layer_of(path: str) -> str:
    """The longest folder of the table that holds the path (relative to src/)."""
    folder = str(pathlib.PurePosixPath(path).parent)
    folder = "" if folder == "." else folder
    while folder not in ALLOWED:
        folder = str(pathlib.PurePosixPath(folder).parent)
        folder = "" if folder == "." else folder
    return folder


def blank_comments_and_strings(text: str) -> str:
    # Keeps the line structure so that line numbers stay right; include paths survive because
    # includes are read from the raw text.
    return COMMENT_OR_STRING.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def main() -> int:
    root = pathlib.Path(__file__).resolve().parent.parent / "src"
    problems = []
    for file in sorted(root.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        rel = file.relative_to(root).as_posix()
        layer = layer_of(rel)
        allowed = set(ALLOWED[layer]) | {layer}
        raw = file.read_text(encoding="utf-8")
        for number, line in enumerate(raw.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = layer_of(match.group(1))
            if target not in allowed:
                below = ", ".join(ALLOWED[layer]) or "nothing"
                problems.append(f"src/{rel}:{number}: {line.strip()}\n"
                                f"    {layer or 'src'} may include only its own headers and: "
                                f"{below}")
        if layer.startswith("platform"):
            continue
        for number, line in enumerate(blank_comments_and_strings(raw).splitlines(), 1):
            if GL_USE.search(line):
                problems.append(f"src/{rel}:{number}: {raw.splitlines()[number - 1].strip()}\n"
                                f"    only src/platform/ may call GL")
    for problem in problems:
        print(problem)
    if problems:
        print(f"check-layers: {len(problems)} problem(s); see docs/architecture.md")
        return 1
    print("check-layers: every include points down a layer; GL only in src/platform/")
    return 0


if __name__ == "__main__":
    sys.exit(main())
