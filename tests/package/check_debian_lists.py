#!/usr/bin/env python3
"""Keeps debian/ and the package lists of scripts/ telling the same story.

The lists are the source of truth for the README's two commands
(scripts/bootstrap run|test); debian/control must agree with them:

  packages-run.txt  every name is in Build-Depends without a profile (the
                    build needs it), in the Depends of the binary package
                    (the program needs it at run time) or part of
                    build-essential, which Debian builds always have; and
                    every such Build-Depends or Depends name is listed there.
  packages-test.txt every name is in Build-Depends as "NAME <!nocheck>" (the
                    CTest suite that dh_auto_test runs needs it), in the
                    Depends of debian/tests/control (the autopkgtests need it)
                    or in NOT_FOR_PACKAGE_TESTS below with its reason; and
                    every <!nocheck> Build-Depends name is listed there or
                    in packages-run.txt (the widget tests need the fonts and
                    translations the program loads).

The upstream part of the newest debian/changelog version is the project's
version.

Usage: check_debian_lists.py SOURCE_DIR PROJECT_VERSION
"""

import re
import sys
from pathlib import Path

# Always present where Debian packages are built.
BUILD_ESSENTIAL = {"g++", "gcc", "make", "libc6-dev", "dpkg-dev"}

# Names of packages-test.txt that the package's own tests do not use.
NOT_FOR_PACKAGE_TESTS = {
    "googletest": "GoogleTest's sources; the tests link libgtest-dev",
    "qt6-base-dev-tools": "qt6-base-dev depends on it",
    "libgl-dev": "qt6-base-dev depends on it",
    "pkg-config": "the start-up benchmark, which the package does not build",
    "libbenchmark-dev": "the benchmarks",
    "icoutils": "wrestool, which the verinfo benchmark compares verinfo with",
    "clang-tidy": "a maintainer's check (CONTRIBUTING), not a test",
    "debootstrap": "scripts/fresh-root, the maintainer's check on a fresh root",
}


def read_list(path):
    names = []
    for line in path.read_text().splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            names.append(line)
    return names


def paragraphs(path):
    """deb822 paragraphs as dicts; comment lines are skipped."""
    result, current, key = [], {}, None
    for line in path.read_text().splitlines() + [""]:
        if line.startswith("#"):
            continue
        if not line.strip():
            if current:
                result.append(current)
            current, key = {}, None
        elif line[0] in " \t" and key:
            current[key] += "\n" + line.strip()
        else:
            key, _, value = line.partition(":")
            key = key.strip().lower()
            current[key] = value.strip()
    return result


def relations(field):
    """(name, profiles) for every package a relation field names."""
    result = []
    for item in field.split(","):
        for alternative in item.split("|"):
            alternative = alternative.strip()
            if not alternative or alternative.startswith("${") or alternative == "@":
                continue
            name = re.match(r"[a-z0-9][a-z0-9+.-]*", alternative).group(0)
            profiles = " ".join(re.findall(r"<([^>]*)>", alternative))
            result.append((name, profiles))
    return result


def main(source, version):
    source = Path(source)
    run_list = read_list(source / "scripts/packages-run.txt")
    test_list = read_list(source / "scripts/packages-test.txt")
    control = paragraphs(source / "debian/control")
    build = relations(control[0].get("build-depends", ""))
    build_always = {n for n, p in build if not p and n != "debhelper-compat"}
    build_check = {n for n, p in build if "!nocheck" in p}
    depends = set()
    for binary in control[1:]:
        depends |= {n for n, _ in relations(binary.get("depends", ""))}
    autopkgtest = set()
    for test in paragraphs(source / "debian/tests/control"):
        autopkgtest |= {n for n, _ in relations(test.get("depends", ""))}

    faults = []
    for name in sorted(build_always - set(run_list)):
        faults.append(f"debian/control Build-Depends has {name}, which scripts/packages-run.txt lacks: "
                      f"add it to packages-run.txt, or drop it from Build-Depends if the build does not need it")
    for name in sorted(depends - set(run_list)):
        faults.append(f"debian/control Depends of the program has {name}, which scripts/packages-run.txt lacks: "
                      f"add it to packages-run.txt with the reason the program needs it")
    for name in sorted(build_check - set(test_list) - set(run_list)):
        faults.append(f"debian/control Build-Depends has \"{name} <!nocheck>\", which scripts/packages-test.txt "
                      f"lacks: add it to packages-test.txt, or drop it from Build-Depends if no test needs it")
    for name in run_list:
        if name not in build_always | depends | BUILD_ESSENTIAL:
            faults.append(f"scripts/packages-run.txt lists {name}: add it to Build-Depends in debian/control if "
                          f"the build needs it, or to the program's Depends there if it needs it at run time")
    for name in test_list:
        if name not in build_check | autopkgtest | NOT_FOR_PACKAGE_TESTS.keys():
            faults.append(f"scripts/packages-test.txt lists {name}: add \"{name} <!nocheck>\" to Build-Depends "
                          f"in debian/control if the CTest suite needs it, to a Depends of debian/tests/control "
                          f"if only the autopkgtests do, or to NOT_FOR_PACKAGE_TESTS in {Path(__file__).name} "
                          f"with the reason if neither does (a benchmark's or maintainer's tool)")

    first = (source / "debian/changelog").read_text().splitlines()[0]
    match = re.match(r"\S+ \(([^)]*)\)", first)
    upstream = match.group(1).rsplit("-", 1)[0].split(":")[-1] if match else ""
    if upstream != version:
        faults.append(f"debian/changelog starts at upstream version \"{upstream}\", the project is {version}: "
                      f"add a changelog entry for {version} (dch -v {version}-1)")

    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"debian/ agrees with the package lists ({len(run_list)} + {len(test_list)} names) and version {version}")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
