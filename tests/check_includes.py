#!/usr/bin/env python3
"""Every include of the program's own code runs the way the rooms allow.

Each folder of src/ (and tools/) is a room; a file may include headers of its
own room and of the rooms its row below names, and nothing else of ours. The
CMake targets link the same way, so an include this check refuses is one the
build would not link either. Qt headers stay out of base/, Qt D-Bus and xcb
in the rooms that link them.

Usage: check_includes.py SOURCE_DIR        check the tree
       check_includes.py --self-test       show that a wrong include is found
"""

import re
import sys
import tempfile
from pathlib import Path

# room -> the rooms (or single headers) it may include besides its own.
ROOMS = {
    "base/types": [],
    "base/color": ["base/types"],
    "base/version/io": [],
    "base/version/resources": ["base/version/io"],
    "base/version": ["base/version/io", "base/version/resources"],
    "toolkit/window": [],
    "toolkit/core": ["toolkit/window", "base/types"],
    "toolkit/controls": ["toolkit/core", "toolkit/window", "base/types"],
    "toolkit/theme": ["toolkit/core"],
    "toolkit/picker": ["toolkit/picker/x11", "toolkit/picker/wayland", "toolkit/picker/cover", "toolkit/core",
                       "base/types"],
    "toolkit/picker/cover": ["toolkit/picker/PickResult.h", "toolkit/core", "base/types"],
    "toolkit/picker/x11": ["toolkit/picker/PickResult.h", "toolkit/picker/cover", "toolkit/core", "base/types"],
    "toolkit/picker/wayland": ["toolkit/picker/PickResult.h", "toolkit/core", "base/types"],
    "gui": ["toolkit/core", "toolkit/controls", "toolkit/window", "toolkit/picker/ScreenPicker.h",
            "toolkit/picker/PickResult.h", "base/types", "base/color", "base/version",
            "base/version/resources/IconResource.h"],
    # tinra and tinra-pick, which takes the window's routes off the screen.
    "app": ["gui", "toolkit/core", "toolkit/window", "toolkit/theme", "toolkit/picker/ScreenPicker.h",
            "toolkit/picker/PickResult.h", "base/types", "base/color"],
    # verinfo reads the UTF-16 texts and byte views the reader hands it.
    "tools/verinfo": ["base/version", "base/version/io/ByteView.h"],
}

# System headers only some rooms may include: (pattern, rooms).
SYSTEM = [
    (re.compile(r"<Q"), ("toolkit/", "gui", "app")),
    (re.compile(r"<QDBus"), ("toolkit/theme", "toolkit/picker/wayland")),
    # The window room reads xcb's event layout from its header only (the
    # click watch of KeepModalWindowsReachable); nothing but picker/x11 links it.
    (re.compile(r"<xcb/"), ("toolkit/picker/x11", "toolkit/window")),
    # Only the window room asks the Wayland compositor anything itself.
    (re.compile(r"<wayland-"), ("toolkit/window",)),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"][^>"]+[>"])', re.M)


def room_of(relative):
    """The longest room whose folder holds the file (a path from src/ or tools/)."""
    parent = str(Path(relative).parent)
    best = None
    for room in ROOMS:
        if parent == room or parent.startswith(room + "/"):
            if best is None or len(room) > len(best):
                best = room
    return best


def allowed(room, header):
    if room_of(header) == room:
        return True
    for target in ROOMS[room]:
        if header == target or room_of(header) == target:
            return True
    return False


def findings(root):
    found = []
    # Rooms are named from src/ (toolkit/core) and from the top for tools/.
    tops = {"src": root / "src", "tools": root}
    for top, base in tops.items():
        for path in sorted((root / top).rglob("*")):
            if path.suffix in (".h", ".cpp"):
                found += file_findings(path, str(path.relative_to(base)), path.relative_to(root))
    return found


def file_findings(path, relative, where):
    room = room_of(relative)
    if room is None:
        return [f"{where}: in no room (add its folder to ROOMS in tests/check_includes.py)"]
    found = []
    for spelled in INCLUDE.findall(path.read_text(encoding="utf-8")):
        name = spelled[1:-1]
        if spelled.startswith("<"):
            for pattern, rooms in SYSTEM:
                if pattern.match(spelled) and not any(room == r or room.startswith(r) for r in rooms):
                    found.append(f"{where}: {spelled} is not for {room}")
        elif "/" not in name:
            continue  # a file beside it: a tool's own header, moc's output
        elif not allowed(room, name):
            found.append(f"{where}: {room} may not include \"{name}\"")
    return found


def self_test():
    with tempfile.TemporaryDirectory() as tmp:
        root = Path(tmp)
        (root / "tools").mkdir()
        for relative, text in {
            "src/toolkit/core/Events.h": '#include "toolkit/controls/Label.h"\n',  # up: refused
            "src/toolkit/controls/Label.h": '#include "toolkit/core/Events.h"\n',  # down: fine
            "src/base/color/Model.h": "#include <QColor>\n",  # Qt in base: refused
            "src/toolkit/picker/x11/Grab.cpp": '#include "toolkit/picker/PickResult.h"\n',  # fine
            "src/toolkit/picker/wayland/Pick.cpp": '#include "toolkit/picker/ScreenPicker.h"\n',  # up: refused
        }.items():
            (root / relative).parent.mkdir(parents=True, exist_ok=True)
            (root / relative).write_text(text)
        got = findings(root)
        expected = 3
        if len(got) != expected:
            print(f"self-test: {len(got)} findings, expected {expected}:", *got, sep="\n  ")
            return 1
        print("self-test: the three wrong includes were found")
        return 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path.cwd()
    found = findings(root)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} includes run against the rooms (see CONTRIBUTING.md, Layers)")
        return 1
    print("every include follows the rooms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
