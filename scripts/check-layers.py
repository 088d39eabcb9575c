#!/usr/bin/env python3
"""Checks the layering of src/: every include and every link points down a layer, and only the
platform calls GL or links an outside library.

    python3 scripts/check-layers.py      # prints each offending line; exit status 1 if any

LAYERS below is the table of docs/architecture.md: a folder may include the headers and link
the libraries of its own layer and of the folders listed for it. OUTSIDE is the page's table of
the libraries from outside the project: only the platform folders listed may link them. The
check reads both tables on the page as well and fails where the page says something else, and
it fails where a CMake file in src/ names a library the tables do not know. Comments and string
literals are ignored when looking for GL calls; a platform header that includes GL counts as GL.
"""
import pathlib
import re
import sys

PLATFORM = ["platform/core", "platform/io", "platform/pixmap", "platform/gui",
            "platform/graphics2d", "platform/audio", "platform/kit"]

# Folder (relative to src/) -> its library, and the folders below it that it may use.
LAYERS = {
    "platform/core": ("quorvast_core", []),
    "platform/io": ("quorvast_io", ["platform/core"]),
    "platform/pixmap": ("quorvast_pixmap", ["platform/core", "platform/io"]),
    "platform/gui": ("quorvast_gui", ["platform/core"]),
    "platform/graphics2d": ("quorvast_graphics2d",
                            ["platform/core", "platform/io", "platform/pixmap", "platform/gui"]),
    "platform/audio": ("quorvast_audio", ["platform/core", "platform/io"]),
    "platform/kit": ("quorvast_kit", ["platform/core", "platform/io", "platform/pixmap"]),
    "base": ("quorvast_base", ["platform/core", "platform/io"]),
    "starsystem": ("quorvast_starsystem", ["base", "platform/core", "platform/io"]),
    "world": ("quorvast_world", ["starsystem", "base"] + PLATFORM),
    "utility": ("quorvast_utility", ["base"] + PLATFORM),
    "scene": ("quorvast_scene", ["world", "starsystem", "base"] + PLATFORM),
    "scene/overlay": ("quorvast_overlay", ["scene", "world", "starsystem", "base"] + PLATFORM),
    "frame": ("quorvast_frame",
              ["scene/overlay", "scene", "utility", "world", "starsystem", "base"] + PLATFORM),
    "": ("quorvast", ["frame"] + PLATFORM),  # src/main.cpp
}

# A library from outside the project -> the platform folders that may link it.
OUTSIDE = {
    "Threads::Threads": ["platform/core"],
    "SQLite::SQLite3": ["platform/io"],
    "PNG::PNG": ["platform/pixmap"],
    "ZLIB::ZLIB": ["platform/pixmap"],
    "JPEG::JPEG": ["platform/pixmap"],
    "SDL2::SDL2": ["platform/gui", "platform/audio"],
    "SDL2_image::SDL2_image": ["platform/gui"],
    "OpenGL::GL": ["platform/gui", "platform/graphics2d", "platform/kit"],
    "GLEW::GLEW": ["platform/gui", "platform/graphics2d", "platform/kit"],
    "Freetype::Freetype": ["platform/graphics2d"],
    "PkgConfig::VORBIS": ["platform/audio"],
}

# Compile and link options every target takes; not a layer.
OPTIONS = "quorvast_options"

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
GL_HEADER = re.compile(r"^\s*#\s*include\s*<GL/", re.M)
GL_USE = re.compile(r"#\s*include\s*<GL/|\bgl[A-Z]\w*\s*\(|\bGL_[A-Z0-9_]+\b|\bGLEW_\w+"
                    r"|\bGL(?:int|uint|float|double|enum|boolean|bitfield|sizei|ubyte)\b")
COMMENT_OR_STRING = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"', re.S)
CMAKE_CALL = re.compile(r"\b(add_library|add_executable|target_link_libraries)\s*\(([^)]*)\)")
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE"}
LIBRARY_LAYER = {library: folder for folder, (library, _) in LAYERS.items()}


def allowed(layer: str) -> set:
    return set(LAYERS[layer][1]) | {layer}


def below(layer: str) -> str:
    return ", ".join(LAYERS[layer][1]) or "nothing"


def layer_of(path: str) -> str:
    """The longest folder of the table that holds the path (relative to src/)."""
    folder = str(pathlib.PurePosixPath(path).parent)
    folder = "" if folder == "." else folder
    while folder not in LAYERS:
        folder = str(pathlib.PurePosixPath(folder).parent)
        folder = "" if folder == "." else folder
    return folder


def blank_comments_and_strings(text: str) -> str:
    # Keeps the line structure so that line numbers stay right; include paths survive because
    # includes are read from the raw text.
    return COMMENT_OR_STRING.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def check_sources(root: pathlib.Path) -> list:
    problems = []
    files = [f for f in sorted(root.rglob("*")) if f.suffix in (".h", ".cpp")]
    # Headers of the platform that bring GL with them (the kit's private ones).
    gl_headers = {f.relative_to(root).as_posix() for f in files
                  if f.suffix == ".h" and GL_HEADER.search(f.read_text(encoding="utf-8"))}
    for file in files:
        rel = file.relative_to(root).as_posix()
        layer = layer_of(rel)
        raw = file.read_text(encoding="utf-8")
        for number, line in enumerate(raw.splitlines(), 1):
            match = INCLUDE.match(line)
            if match and layer_of(match.group(1)) not in allowed(layer):
                problems.append(f"src/{rel}:{number}: {line.strip()}\n"
                                f"    {layer or 'src'} may include only its own headers and: "
                                f"{below(layer)}")
            elif match and match.group(1) in gl_headers and not layer.startswith("platform"):
                problems.append(f"src/{rel}:{number}: {line.strip()}\n"
                                f"    that header includes GL: only src/platform/ may")
        if layer.startswith("platform"):
            continue
        for number, line in enumerate(blank_comments_and_strings(raw).splitlines(), 1):
            if GL_USE.search(line):
                problems.append(f"src/{rel}:{number}: {raw.splitlines()[number - 1].strip()}\n"
                                f"    only src/platform/ may call GL")
    return problems


def cmake_calls(text: str):
    """(command, [(word, line number)]) for each add_library, add_executable and
    target_link_libraries, with comments left out."""
    text = re.sub(r"#[^\n]*", lambda m: " " * len(m.group(0)), text)
    for call in CMAKE_CALL.finditer(text):
        words = []
        for word in re.finditer(r"\S+", call.group(2)):
            words.append((word.group(0), text.count("\n", 0, call.start(2) + word.start()) + 1))
        yield call.group(1), words


def check_links(root: pathlib.Path) -> list:
    problems = []
    for file in sorted(root.rglob("CMakeLists.txt")):
        rel = file.relative_to(root.parent).as_posix()
        folder = file.parent.relative_to(root).as_posix()
        folder = "" if folder == "." else folder
        for command, words in cmake_calls(file.read_text(encoding="utf-8")):
            if not words:
                continue
            (target, line), libraries = words[0], words[1:]
            if command != "target_link_libraries":
                if folder not in LAYERS or LAYERS[folder][0] != target:
                    problems.append(f"{rel}:{line}: {command}({target} ...)\n"
                                    f"    the table names no library {target} for "
                                    f"{folder or 'src'}")
                continue
            layer = LIBRARY_LAYER.get(target)
            if layer is None:
                problems.append(f"{rel}:{line}: target_link_libraries({target} ...)\n"
                                f"    {target} is no layer's library")
                continue
            for library, line in libraries:
                if library in LINK_KEYWORDS or library == OPTIONS:
                    continue
                if library in LIBRARY_LAYER:
                    if LIBRARY_LAYER[library] not in allowed(layer):
                        problems.append(f"{rel}:{line}: {target} links {library}\n"
                                        f"    {layer or 'src'} may link only its own layer and: "
                                        f"{below(layer)}")
                elif library in OUTSIDE:
                    if layer not in OUTSIDE[library]:
                        problems.append(f"{rel}:{line}: {target} links {library}\n"
                                        f"    only {', '.join(OUTSIDE[library])} may link it")
                else:
                    problems.append(f"{rel}:{line}: {target} links {library}\n"
                                    f"    neither a layer's library nor an outside library of "
                                    f"the table")
    return problems


def page_names(cell: str) -> set:
    """The folders a cell of the page's table names: "core, io", "platform", "nothing", ..."""
    folders = set()
    for name in re.split(r",\s*", cell.strip()):
        if name == "platform":
            folders |= set(PLATFORM)
        elif name != "nothing":
            named = [f for f in LAYERS if f and f.split("/")[-1] == name]
            folders |= set(named) if named else {f"?{name}"}
    return folders


def check_page(page: pathlib.Path) -> list:
    """The page's two tables against LAYERS and OUTSIDE."""
    layers, outside = {}, {}
    for number, line in enumerate(page.read_text(encoding="utf-8").splitlines(), 1):
        row = re.match(r"\|\s*`src/([^`]*?)/?`\s*\|\s*`(\w+)`\s*\|.*\|([^|]*)\|\s*$", line)
        if row:
            folder = "" if row.group(1) == "main.cpp" else row.group(1)
            layers[folder] = (number, row.group(2), page_names(row.group(3)))
        row = re.match(r"\|((?:\s*`[\w:]+`,?)+)\s*\|([^|]*)\|\s*$", line)
        if row:
            for library in re.findall(r"`([\w:]+)`", row.group(1)):
                outside[library] = (number, page_names(row.group(2)))
    problems = []
    where = "docs/architecture.md"
    for folder, (library, uses) in LAYERS.items():
        if folder not in layers:
            problems.append(f"{where}: no row for {folder or 'src/main.cpp'}")
            continue
        number, page_library, page_uses = layers[folder]
        if page_library != library or page_uses != set(uses):
            problems.append(f"{where}:{number}: {folder or 'src/main.cpp'}: the page says "
                            f"{page_library}, {', '.join(sorted(page_uses)) or 'nothing'}; "
                            f"the check says {library}, {', '.join(sorted(uses)) or 'nothing'}")
    problems += [f"{where}:{layers[f][0]}: {f}: a row the check does not know"
                 for f in layers if f not in LAYERS]
    for library, folders in OUTSIDE.items():
        if library not in outside:
            problems.append(f"{where}: no row for the outside library {library}")
        elif outside[library][1] != set(folders):
            problems.append(f"{where}:{outside[library][0]}: {library}: the page says "
                            f"{', '.join(sorted(outside[library][1]))}; the check says "
                            f"{', '.join(sorted(folders))}")
    problems += [f"{where}:{outside[n][0]}: {n}: an outside library the check does not know"
                 for n in outside if n not in OUTSIDE]
    return problems


def main() -> int:
    top = pathlib.Path(__file__).resolve().parent.parent
    problems = (check_sources(top / "src") + check_links(top / "src") +
                check_page(top / "docs" / "architecture.md"))
    for problem in problems:
        print(problem)
    if problems:
        print(f"check-layers: {len(problems)} problem(s); see docs/architecture.md")
        return 1
    print("check-layers: every include and link points down a layer; GL only in src/platform/, "
          "outside libraries only where the table says")
    return 0


if __name__ == "__main__":
    sys.exit(main())
