#!/usr/bin/env python3
"""The agreement check of debian/ and the package lists finds each kind of
disagreement in a copy of the tree and says what to add where.

Usage: test_check_debian_lists.py SOURCE_DIR PROJECT_VERSION
"""

import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SOURCE = Path(sys.argv[1]) if len(sys.argv) > 1 else Path.cwd()
VERSION = sys.argv[2] if len(sys.argv) > 2 else ""
CHECK = Path(__file__).with_name("check_debian_lists.py")


def append(path, text):
    with path.open("a") as f:
        f.write(text)


class CheckDebianLists(unittest.TestCase):
    def setUp(self):
        self.tree = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.tree)
        shutil.copytree(SOURCE / "scripts", self.tree / "scripts")
        shutil.copytree(SOURCE / "debian", self.tree / "debian")

    def run_check(self, version=None):
        return subprocess.run([sys.executable, str(CHECK), str(self.tree), version or VERSION],
                              capture_output=True, text=True)

    def assert_fault(self, *words, version=None):
        result = self.run_check(version)
        self.assertEqual(result.returncode, 1, result.stdout)
        for word in words:
            self.assertIn(word, result.stdout)

    def test_a_new_test_package_needs_a_nocheck_build_dependency(self):
        append(self.tree / "scripts/packages-test.txt", "no-such-test-tool\n")
        self.assert_fault("packages-test.txt lists no-such-test-tool", '"no-such-test-tool <!nocheck>"',
                          "debian/tests/control",
                          "NOT_FOR_PACKAGE_TESTS")

    def test_a_new_run_package_needs_a_dependency(self):
        append(self.tree / "scripts/packages-run.txt", "no-such-library-dev\n")
        self.assert_fault("packages-run.txt lists no-such-library-dev", "Build-Depends", "Depends")

    def test_a_build_dependency_must_be_listed(self):
        control = self.tree / "debian/control"
        control.write_text(control.read_text().replace("               cmake,\n",
                                                       "               cmake,\n               no-such-build-tool,\n"))
        self.assert_fault("Build-Depends has no-such-build-tool", "packages-run.txt")

    def test_a_run_time_dependency_must_be_listed(self):
        run_list = self.tree / "scripts/packages-run.txt"
        run_list.write_text(run_list.read_text().replace("\nqt6-wayland\n", "\n"))
        self.assert_fault("Depends of the program has qt6-wayland", "packages-run.txt")

    def test_the_change_log_follows_the_project_version(self):
        self.assert_fault("debian/changelog", "dch -v 9.9.9.9-1", version="9.9.9.9")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
