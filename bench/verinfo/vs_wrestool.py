#!/usr/bin/env python3
"""verinfo against its floors and against wrestool (Debian package icoutils).

    bench/verinfo/vs_wrestool.py [BUILD_DIR] [--runs N]

Makes, in a temporary folder (removed afterwards):
  - 10,000 copies of the 4.6 KB bare Windows program (tests/base/version
    fixture bare_program.exe: code and the program's resources alone);
  - 10,000 copies of the 18 KB Windows test program (fixture program64.exe);
  - 200 PE files of 60 MB: the same program followed by data appended to it,
    as self-extracting installers carry it (a hole, so they take little disk
    space; wrestool reads every file whole, verinfo only what the headers name).
Each set is read by four commands, each one call over all its files:
  - floor: bench/verinfo/floor.cpp, the least any reader must do (open, fstat,
    pread of the first and the last 64 KiB, close);
  - safe floor: the same as a reader that never opens anything but a regular
    file must do it (open with O_PATH, fstat, open through /proc/self/fd,
    close, the same preads, close), as verinfo opens files;
  - verinfo;
  - wrestool -x --raw -t16, which extracts the raw version resource.
Each command runs once to warm the page cache, then N times (default 5; the
60 MB set at most 3 times), the commands taking turns; the medians of the
wall-clock times and of the CPU times (user + system) are printed, with
verinfo's time over each floor's. Output goes to /dev/null. Needs the build's
verinfo, verinfo_floor and test fixtures.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

from sidebyside import copies, medians

SMALL_FILES = 10_000
LARGE_FILES = 200
LARGE_SIZE = 60 * 1024 * 1024


def make_files(folder, bare_pe, small_pe):
    small = open(small_pe, "rb").read()
    for name in ("bare", "small"):
        os.makedirs(os.path.join(folder, name))
    bare_files = copies(os.path.join(folder, "bare"), bare_pe, SMALL_FILES)
    small_files = copies(os.path.join(folder, "small"), small_pe, SMALL_FILES)
    large_files = []
    os.makedirs(os.path.join(folder, "large"))
    for i in range(LARGE_FILES):
        path = os.path.join(folder, "large", f"{i:03}.exe")
        with open(path, "wb") as out:
            out.write(small)
            out.truncate(LARGE_SIZE)
        large_files.append(path)
    return bare_files, small_files, large_files


def check_outputs(verinfo, wrestool, path):
    line = subprocess.run([verinfo, path], capture_output=True, check=True).stdout.decode()
    raw = subprocess.run([wrestool, "-x", "--raw", "-t16", path], capture_output=True, check=True).stdout
    if "\tTintara\t" not in line or len(raw) < 64:
        sys.exit(f"unexpected output for {path}: verinfo {line[:80]!r}, wrestool {len(raw)} bytes")


def compare(name, commands, files, runs):
    got = medians({tool: [*command, *files] for tool, command in commands.items()}, runs)
    wall = {tool: seconds[0] for tool, seconds in got.items()}
    cpu = {tool: seconds[1] for tool, seconds in got.items()}
    cells = " | ".join(f"{wall[tool] * 1000:.0f} ms / {cpu[tool] * 1000:.0f} ms" for tool in commands)
    ratios = " | ".join(f"{wall['verinfo'] / wall[floor]:.2f} / {cpu['verinfo'] / cpu[floor]:.2f}"
                        for floor in ("floor", "safe floor"))
    print(f"| {name} | {cells} | {ratios} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    verinfo = os.path.join(args.build, "tools", "verinfo")
    floor = os.path.join(args.build, "bench", "verinfo_floor")
    fixtures = os.path.join(args.build, "tests", "base", "version", "fixtures")
    bare_pe = os.path.join(fixtures, "bare_program.exe")
    small_pe = os.path.join(fixtures, "program64.exe")
    wrestool = shutil.which("wrestool")
    if wrestool is None:
        sys.exit("wrestool not found: apt-get install icoutils")
    for path in (verinfo, floor, bare_pe, small_pe):
        if not os.path.exists(path):
            sys.exit(f"{path} not found: build verinfo, verinfo_floor and version_fixtures first")
    commands = {"floor": [floor], "safe floor": [floor, "--safe"], "verinfo": [verinfo],
                "wrestool": [wrestool, "-x", "--raw", "-t16"]}
    folder = tempfile.mkdtemp(prefix="tintara-verinfo-bench-")
    try:
        bare_files, small_files, large_files = make_files(folder, bare_pe, small_pe)
        for files in (bare_files, small_files, large_files):
            check_outputs(verinfo, wrestool, files[0])
        print(f"medians of {args.runs} runs (60 MB set: {min(args.runs, 3)}), wall clock / CPU (user + system)")
        print("| files | floor | safe floor | verinfo | wrestool -x --raw -t16 | verinfo / floor | verinfo / safe floor |")
        print("|---|---|---|---|---|---|---|")
        compare(f"{SMALL_FILES:,} files of 4.6 KB", commands, bare_files, args.runs)
        compare(f"{SMALL_FILES:,} files of 18 KB", commands, small_files, args.runs)
        compare(f"{LARGE_FILES} files of 60 MB", commands, large_files, min(args.runs, 3))
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
