#!/usr/bin/env python3
"""Fails when a CTest test of the build has no TIMEOUT of its own."""
import json
import subprocess
import sys

ctest, build_dir = sys.argv[1], sys.argv[2]
listing = subprocess.run([ctest, "--show-only=json-v1"], cwd=build_dir, check=True,
                         capture_output=True, text=True).stdout
tests = json.loads(listing)["tests"]
unlimited = [t["name"] for t in tests
             if not any(p["name"] == "TIMEOUT" and float(p["value"]) > 0 for p in t.get("properties", []))]
for name in unlimited:
    print(f"no time limit: {name}")
print(f"{len(tests) - len(unlimited)} of {len(tests)} tests have a time limit")
sys.exit(1 if unlimited or not tests else 0)
