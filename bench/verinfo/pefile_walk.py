#!/usr/bin/python3
"""pefile_walk.py FILE...: what pefile (Debian python3-pefile) reads of each
file's version resource, walked as its documentation shows: the fixed
information and every StringTable's entries and every Var of FileInfo,
printed one line per file. The verinfo benchmark's comparison."""

import sys

import pefile

RESOURCE = pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]


def describe(path):
    try:
        pe = pefile.PE(path, fast_load=True)
        pe.parse_data_directories(directories=[RESOURCE])
    except pefile.PEFormatError as error:
        return f"{path}\t{error}"
    parts = [path]
    for fixed in getattr(pe, "VS_FIXEDFILEINFO", []):
        parts.append(f"{fixed.FileVersionMS >> 16}.{fixed.FileVersionMS & 0xFFFF}."
                     f"{fixed.FileVersionLS >> 16}.{fixed.FileVersionLS & 0xFFFF}")
    for file_info in getattr(pe, "FileInfo", []):
        for entry in file_info:
            for table in getattr(entry, "StringTable", []):
                parts.append(table.LangID.decode("ascii", "replace"))
                parts.extend(f"{key.decode('utf-8', 'replace')}={value.decode('utf-8', 'replace')}"
                             for key, value in table.entries.items())
            for var in getattr(entry, "Var", []):
                parts.extend(f"{key.decode('utf-8', 'replace')}={value}" for key, value in var.entry.items())
    pe.close()
    return "\t".join(parts)


def main():
    out = sys.stdout
    for path in sys.argv[1:]:
        out.write(describe(path) + "\n")


if __name__ == "__main__":
    main()
