#!/usr/bin/env python3
"""Checks the layers of the code: which folder may include which.

    scripts/check-layers.py [ROOT]

ROOT is the project folder (default: the one this script is in). Every C++ file below it
(.cpp, .h and the .in templates, build folders left out) belongs to the most specific folder of
LAYERS that holds it; each of its #include "..." lines that names a project file must lie in
one of the folders, or be one of the files, that LAYERS lets that folder include. System
includes (<...>) and quoted names outside the project are not looked at.

It also checks that the DOS names of the package's programs, as the table in
programs/registry.cpp gives them, are written nowhere else but in tests.

Prints one line per fault (file:line: what) and exits 1 when there is any, 0 when there is none,
and 2 when ROOT is not a folder.
"""

import os
import re
import sys

ANYTHING = None

# The one table of the layers: a folder, and what its files may include (folders, or single
# files). A folder's own subfolders that have a line of their own are layers of their own.
BALLOON_FRAME_GAME = ["platform", "runtime", "sound", "games/balloon/frame"]
SHOOTING_FRAME_GAME = ["platform", "runtime", "sound", "games/shooting/frame"]
LAYERS = {
    "platform": ["platform"],
    "host": ["platform", "host"],
    "sound": ["platform", "sound"],
    "runtime": ["platform", "sound", "runtime"],
    "games/balloon/frame": BALLOON_FRAME_GAME,
    "games/balloon": BALLOON_FRAME_GAME + ["games/balloon"],
    "games/numbers": BALLOON_FRAME_GAME + ["games/numbers"],
    "games/diamond": BALLOON_FRAME_GAME + ["games/diamond"],
    "games/shooting/frame": SHOOTING_FRAME_GAME,
    "games/shooting": SHOOTING_FRAME_GAME + ["games/shooting"],
    "games/blast": SHOOTING_FRAME_GAME + ["games/blast"],
    "menu": ["platform", "runtime", "sound", "menu"],
    "programs": ANYTHING,
    "tools": ["tools", "sound/song_format.h"],
    "tests": ANYTHING,
    "bench": ANYTHING,
    "fuzz": ANYTHING,
}

SOURCE_ENDINGS = (".cpp", ".h", ".cpp.in", ".h.in")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
PROGRAM_TABLE = "programs/registry.cpp"
TABLE_LINE = re.compile(r'^\s*\{"([A-Za-z0-9_]+\.EXE)",')


def is_build_folder(name):
    return name == "build" or name.startswith("build-") or name.startswith(".")


def source_files(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(d for d in subfolders if not is_build_folder(d))
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def inside(path, place):
    return path == place or path.startswith(place + "/")


def layer_of(path):
    """The most specific folder of LAYERS that holds the file, or None."""
    holding = [folder for folder in LAYERS if inside(path, folder)]
    return max(holding, key=len) if holding else None


def project_path(root, including, name):
    """The include's path from ROOT when it names a project file, else None."""
    candidates = [name, os.path.join(os.path.dirname(including), name)]
    for candidate in candidates:
        path = os.path.normpath(candidate).replace(os.sep, "/")
        if not path.startswith("../") and os.path.isfile(os.path.join(root, path)):
            return path
    # a header that is not there (yet) counts when it is named from a folder of the project
    path = os.path.normpath(name).replace(os.sep, "/")
    first = path.split("/")[0]
    return path if "/" in path and os.path.isdir(os.path.join(root, first)) else None


def check_includes(root, files):
    faults = []
    for path in files:
        layer = layer_of(path)
        if layer is None:
            faults.append(f"{path}: in no folder of the layer table (scripts/check-layers.py)")
            continue
        allowed = LAYERS[layer]
        if allowed is ANYTHING:
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = project_path(root, path, match.group(1))
                if target is None or any(inside(target, place) for place in allowed):
                    continue
                faults.append(f'{path}:{number}: #include "{match.group(1)}": '
                              f"{layer}/ may include only {', '.join(allowed)}")
    return faults


def check_program_names(root, files):
    table = os.path.join(root, PROGRAM_TABLE)
    if not os.path.isfile(table):
        return []
    with open(table, encoding="utf-8") as f:
        names = [m.group(1) for m in map(TABLE_LINE.match, f) if m]
    if not names:
        return []
    written = re.compile("|".join(re.escape(n) for n in names), re.IGNORECASE)
    faults = []
    for path in files:
        if path == PROGRAM_TABLE or inside(path, "tests"):
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                match = written.search(line)
                if match:
                    faults.append(f'{path}:{number}: the program name "{match.group(0)}": '
                                  f"only {PROGRAM_TABLE} names programs")
    return faults


def main(argv):
    if len(argv) > 2:
        print(f"usage: {argv[0]} [ROOT]", file=sys.stderr)
        return 2
    root = argv[1] if len(argv) == 2 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    if not os.path.isdir(root):
        print(f"{argv[0]}: no folder {root}", file=sys.stderr)
        return 2
    files = list(source_files(root))
    faults = check_includes(root, files) + check_program_names(root, files)
    for fault in faults:
        print(fault)
    if faults:
        print(f"check-layers: {len(faults)} fault(s) in {len(files)} files", file=sys.stderr)
        return 1
    print(f"check-layers: {len(files)} files keep to their layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
