#!/usr/bin/env python3
"""verinfo against Windows' own version functions, with Wine standing in.

    bench/verinfo/vs_windows.py [BUILD_DIR] [--wine DIR] [FILE...]

Builds bench/verinfo/oracle/verquery.c with MinGW (x86_64-w64-mingw32-gcc)
and runs it under Debian's Wine (wine64), with LANG=ja_JP.UTF-8 so that Wine
looks resources up as a Japanese system does, in a Wine prefix of its own in
a temporary folder (removed afterwards). It calls GetFileVersionInfoSizeW,
GetFileVersionInfoW and VerQueryValueW for every file of the Windows programs
Debian's wine64 package installs (and any FILE given): for the table verinfo
reads, the values of \\StringFileInfo\\<table>\\<key> for the twelve standard
keys; the table the translation list and the fallbacks pick; the fixed
information's file version. Then it compares, for every file with a version
resource:
  - verinfo's line (the values unescaped, a unit that is no valid UTF-16 as
    U+FFFD, as verinfo writes text), its table and its file version;
  - verinfo --json: the first string of each standard key in the table shown,
    unit for unit as stored.
and prints how many files agree, and every difference. Wine is a stand-in
for Windows: its version functions follow Windows' (the same layout walk,
keys compared ignoring case), not Windows' own code. Meant for well-formed
files: Wine's functions do not check what they read, and a damaged file can
crash them. Missing Debian packages (bench/verinfo/packages.txt) are
installed when run as root.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

from sidebyside import install_missing

KEYS = ["Comments", "CompanyName", "FileVersion", "FileDescription", "InternalName", "LegalTrademarks",
        "LegalCopyright", "OriginalFilename", "PrivateBuild", "ProductName", "ProductVersion", "SpecialBuild"]
WINE_FILES = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows"
WINE = "/usr/lib/wine/wine64"


def unescape(field):
    """A value of verinfo's line back to its UTF-8 bytes; None for <none>."""
    if field == "<none>":
        return None
    out = bytearray()
    raw = field.encode("utf-8", "surrogateescape")
    i = 0
    while i < len(raw):
        if raw[i] == 0x5C:  # backslash
            kind = raw[i + 1:i + 2]
            if kind == b"x":
                out.append(int(raw[i + 2:i + 4], 16))
                i += 4
                continue
            out += {b"\\": b"\\", b"t": b"\t", b"r": b"\r", b"n": b"\n"}[kind]
            i += 2
            continue
        out.append(raw[i])
        i += 1
    return bytes(out)


def units_of_hex(text):
    return [int(text[i:i + 4], 16) for i in range(0, len(text), 4)]


def utf8_as_verinfo_writes(units):
    """UTF-8 of UTF-16 units, each unpaired surrogate as U+FFFD."""
    text = bytes(b for unit in units for b in (unit & 0xFF, unit >> 8)).decode("utf-16-le", "surrogatepass")
    return "".join("\uFFFD" if 0xD800 <= ord(c) <= 0xDFFF else c for c in text).encode("utf-8")


def units_of_json(value):
    data = value.encode("utf-16-le", "surrogatepass")
    return [data[i] | (data[i + 1] << 8) for i in range(0, len(data), 2)]


def run_oracle(files, tables, folder):
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "oracle", "verquery.c")
    program = os.path.join(folder, "verquery.exe")
    subprocess.run(["x86_64-w64-mingw32-gcc", "-O2", "-o", program, source, "-lversion"], check=True)
    listing = os.path.join(folder, "files.txt")
    with open(listing, "wb") as out:
        for path, table in zip(files, tables):
            out.write(os.fsencode(path) + b"\t" + table.encode() + b"\n")
    env = dict(os.environ, WINEPREFIX=os.path.join(folder, "prefix"), WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=", LANG="ja_JP.UTF-8", LC_ALL="ja_JP.UTF-8")
    env.pop("DISPLAY", None)
    windows_listing = "Z:" + listing.replace("/", "\\")
    run = subprocess.run([WINE, program, windows_listing], capture_output=True, env=env, timeout=600)
    lines = run.stdout.decode("ascii").splitlines()
    if len(lines) != len(files):
        sys.exit(f"the oracle gave {len(lines)} lines for {len(files)} files: {run.stderr[-2000:]!r}")
    return [line.split("\t") for line in lines]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--wine", default=WINE_FILES)
    parser.add_argument("files", nargs="*")
    args = parser.parse_args()
    install_missing(os.path.join(os.path.dirname(os.path.abspath(__file__)), "packages.txt"))
    verinfo = os.path.join(args.build, "tools", "verinfo")
    for tool in (verinfo, WINE, shutil.which("x86_64-w64-mingw32-gcc")):
        if not tool or not os.path.exists(tool):
            sys.exit(f"{tool} not found: build verinfo; apt-get install wine64 gcc-mingw-w64-x86-64")
    files = sorted(os.path.join(args.wine, n) for n in os.listdir(args.wine)
                   if os.path.isfile(os.path.join(args.wine, n))) + args.files
    lines = subprocess.run([verinfo, *files], capture_output=True).stdout.decode("utf-8").splitlines()
    objects = [json.loads(line) for line in subprocess.run([verinfo, "--json", *files], capture_output=True)
               .stdout.decode("utf-8").splitlines()]
    fields = [line.split("\t") for line in lines]
    with tempfile.TemporaryDirectory(prefix="tintara-vs-windows-") as folder:
        oracle = run_oracle(files, [f[14] for f in fields], folder)
    with_resource = line_agrees = json_agrees = choice_known = choice_agrees = 0
    differences = []
    for path, line, obj, answer in zip(files, fields, objects, oracle):
        has_resource = answer[0] != "0"
        if has_resource != (line[1] != "0"):
            differences.append(f"{path}: Windows size {answer[0]}, verinfo size {line[1]}")
            continue
        if not has_resource:
            continue
        with_resource += 1
        choice, version, values = answer[1], answer[2], answer[3:]
        if choice != "?":
            choice_known += 1
            choice_agrees += choice == line[14]
            if choice != line[14]:
                differences.append(f"{path}: Windows shows table {choice}, verinfo {line[14]}")
        expected = [None if v == "-" else utf8_as_verinfo_writes(units_of_hex(v)) for v in values]
        got = [unescape(v) for v in line[2:14]]
        if got == expected and version == line[15]:
            line_agrees += 1
        else:
            differences.append(f"{path}: line {list(zip(KEYS, got, expected))} version {line[15]} / {version}")
        strings = next((t["strings"] for t in obj["tables"] if obj["table"] and t["name"].upper() == obj["table"]), [])
        from_json = []
        for key in KEYS:
            first = next((s["value"] for s in strings if s["key"].upper() == key.upper()), None)
            from_json.append(None if first is None else units_of_json(first))
        if from_json == [None if v == "-" else units_of_hex(v) for v in values]:
            json_agrees += 1
        else:
            differences.append(f"{path}: JSON values differ")
    print(f"{len(files)} files, {with_resource} with a version resource (as Windows' functions and verinfo both say)")
    print(f"table shown: {choice_agrees} of {choice_known} agree (the rest name no table the functions can tell)")
    print(f"line (12 values, file version): {line_agrees} of {with_resource} agree")
    print(f"JSON (the 12 keys' values, unit for unit): {json_agrees} of {with_resource} agree")
    for difference in differences:
        print("  " + difference)
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
