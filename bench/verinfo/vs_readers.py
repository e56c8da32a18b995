#!/usr/bin/env python3
"""verinfo's modes against its floor, and against pefile and exiftool.

    bench/verinfo/vs_readers.py [BUILD_DIR] [--runs N] [--wine DIR] [--python PATH]

Two sets of files, all in one run:
  - 10,000 copies of the 18 KB Windows test program (tests/base/version
    fixture program64.exe), made in a temporary folder (removed afterwards):
    the floor (bench/verinfo/floor.cpp: open, fstat, pread of the first and
    the last 64 KiB, close, per file), the safe floor (the same as a reader
    that never opens anything but a regular file must do it, as verinfo
    does: open with O_PATH, fstat, open through /proc/self/fd, close, the
    same preads, close), verinfo as it prints by default (the
    file's own table, 16 fields), verinfo --table 041103A4 (the 14 fields of
    one named table) and verinfo --json;
  - the Windows programs Debian's wine64 package installs (through libwine,
    in /usr/lib/x86_64-linux-gnu/wine/x86_64-windows): both floors, verinfo,
    verinfo --json, pefile's FileInfo walk (bench/verinfo/pefile_walk.py, on
    Debian's python3-pefile) and exiftool -j (libimage-exiftool-perl).
Each command is one call over all the files of its set; each runs once to
warm the page cache, then N times (default 7), the commands taking turns.
Printed: the medians of the wall-clock and CPU times (user + system), each
verinfo mode's time over each floor's, and the other readers' times over
verinfo's. Output goes to /dev/null. Missing Debian packages
(bench/verinfo/packages.txt) are installed when run as root.
"""

import argparse
import os
import shutil
import sys
import tempfile

from sidebyside import cell, copies, install_missing, medians

SMALL_FILES = 10_000
WINE = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows"


def table(title, commands, files, runs, against):
    """Runs `commands` over `files` and prints a table with the ratios of
    each (name, over) pair of `against`."""
    got = medians({name: [*command, *files] for name, command in commands.items()}, runs)
    print(f"\n{title}: {len(files)} files, medians of {runs} runs, wall clock / CPU (user + system)\n")
    print("| command | time | " + " | ".join(f"{a} / {b}" for a, b in against) + " |")
    print("|---|---|" + "---|" * len(against))
    for name, seconds in got.items():
        ratios = []
        for a, b in against:
            if name == a:
                ratios.append(f"{got[a][0] / got[b][0]:.2f} / {got[a][1] / got[b][1]:.2f}")
            else:
                ratios.append("")
        print(f"| {name} | {cell(seconds)} | " + " | ".join(ratios) + " |")
    return got


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--wine", default=WINE)
    parser.add_argument("--python", default="/usr/bin/python3", help="a Python with Debian's pefile")
    args = parser.parse_args()
    here = os.path.dirname(os.path.abspath(__file__))
    install_missing(os.path.join(here, "packages.txt"))
    verinfo = os.path.join(args.build, "tools", "verinfo")
    floor = os.path.join(args.build, "bench", "verinfo_floor")
    small_pe = os.path.join(args.build, "tests", "base", "version", "fixtures", "program64.exe")
    for path in (verinfo, floor, small_pe):
        if not os.path.exists(path):
            sys.exit(f"{path} not found: build verinfo, verinfo_floor and version_fixtures first")
    exiftool = shutil.which("exiftool")
    if exiftool is None:
        sys.exit("exiftool not found: apt-get install libimage-exiftool-perl")
    if not os.path.isdir(args.wine):
        sys.exit(f"{args.wine} not found: apt-get install wine64")
    wine_files = sorted(os.path.join(args.wine, name) for name in os.listdir(args.wine)
                        if os.path.isfile(os.path.join(args.wine, name)))
    pefile = [args.python, os.path.join(here, "pefile_walk.py")]
    folder = tempfile.mkdtemp(prefix="tintara-verinfo-readers-")
    try:
        small = copies(folder, small_pe, SMALL_FILES)
        modes = ["verinfo", "verinfo --table 041103A4", "verinfo --json"]
        table("Small files (18 KB each)",
              {"floor": [floor], "safe floor": [floor, "--safe"], "verinfo": [verinfo],
               "verinfo --table 041103A4": [verinfo, "--table", "041103A4"], "verinfo --json": [verinfo, "--json"]},
              small, args.runs, [(mode, base) for base in ("floor", "safe floor") for mode in modes])
        table("Windows programs of wine64",
              {"floor": [floor], "safe floor": [floor, "--safe"], "verinfo": [verinfo],
               "verinfo --json": [verinfo, "--json"], "pefile FileInfo walk": pefile, "exiftool -j": [exiftool, "-j"]},
              wine_files, args.runs,
              [("verinfo", "safe floor"), ("verinfo --json", "safe floor"), ("pefile FileInfo walk", "verinfo"),
               ("pefile FileInfo walk", "verinfo --json"), ("exiftool -j", "verinfo"),
               ("exiftool -j", "verinfo --json")])
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
