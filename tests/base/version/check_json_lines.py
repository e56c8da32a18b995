#!/usr/bin/env python3
"""verinfo -r --json over a tree gives valid JSON Lines, one object per file.

    check_json_lines.py VERINFO FIXTURE_DIR

Makes a tree in a temporary folder: copies of the fixtures under names of
every awkward kind (bytes that are not UTF-8, a line feed, a tab, a quote, a
backslash, U+2028, a character beyond the BMP, a control), a symbolic link
loop, a FIFO, an empty directory. Runs verinfo -r --json over it and over the
fixture folder, and checks that the output is valid UTF-8, that every line is
one JSON object with the expected keys, and that the paths, taken back to
bytes as Python's surrogateescape takes them, are exactly the regular files
that os.walk finds (links not followed), in depth-first order of the bytes of
their names.
"""

import json
import os
import shutil
import stat
import subprocess
import sys
import tempfile

KEYS = ["path", "size", "error", "table", "fixed", "tables", "translations"]
NAMES = [b"plain.exe", b"bad\xff\xfe.exe", b"line\nfeed.exe", b"tab\there.exe", b'quote".exe',
         b"back\\slash.exe", "sep\u2028arator.exe".encode(), "emoji\U0001F600.exe".encode(),
         b"esc\x1b[31m.exe", "日本語.dll".encode()]


def expected_files(root):
    """The regular files under `root`, depth-first, names in byte order."""
    found = []
    for entry in sorted(os.scandir(root), key=lambda e: os.fsencode(e.name)):
        if entry.is_symlink():
            continue
        if entry.is_dir():
            found.extend(expected_files(entry.path))
        elif entry.is_file():
            found.append(os.fsencode(entry.path))
    return found


def make_tree(root, fixtures):
    sources = sorted(p for p in os.listdir(fixtures) if os.path.isfile(os.path.join(fixtures, p)))
    os.makedirs(os.path.join(root, "deeper", "empty"))
    for i, name in enumerate(NAMES):
        folder = root if i % 2 == 0 else os.path.join(root, "deeper")
        shutil.copy(os.path.join(fixtures, sources[i % len(sources)]), os.path.join(os.fsencode(folder), name))
    os.symlink("..", os.path.join(root, "deeper", "loop"))
    os.mkfifo(os.path.join(root, "deeper", "pipe"))


def main():
    verinfo, fixtures = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="tintara-json-lines-") as folder:
        tree = os.path.join(folder, "tree")
        make_tree(tree, fixtures)
        run = subprocess.run([verinfo, "-r", "--json", tree, fixtures], capture_output=True, timeout=60)
        if run.returncode != 0:
            sys.exit(f"verinfo exited with {run.returncode}: {run.stderr!r}")
        text = run.stdout.decode("utf-8")  # strict: fails on anything but valid UTF-8
        lines = text.split("\n")
        if lines.pop() != "":
            sys.exit("the output does not end with a line feed")
        paths = []
        for number, line in enumerate(lines, 1):
            value = json.loads(line)
            if not isinstance(value, dict) or list(value) != KEYS:
                sys.exit(f"line {number}: not an object with the keys {KEYS}: {line[:200]}")
            paths.append(os.fsencode(value["path"]))
        expected = expected_files(tree) + expected_files(fixtures)
        if paths != expected:
            missing = [p for p in expected if p not in paths]
            extra = [p for p in paths if p not in expected]
            sys.exit(f"paths differ from the tree's files: missing {missing[:5]}, extra {extra[:5]}, "
                     f"{len(paths)} read, {len(expected)} expected")
        print(f"{len(lines)} lines of valid JSON, one per regular file, in order")


if __name__ == "__main__":
    main()
