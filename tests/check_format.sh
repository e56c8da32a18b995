#!/usr/bin/env bash
# Fails when a C++ file of the source tree differs from what .clang-format
# makes of it; prints the files and how to fix them. One clang-format run
# checks every file (a run per file costs a process start each).
set -euo pipefail
clang_format=$1
root=$2
cd "$root"
# The tests' data tables are laid out by hand, row by row; the check covers
# the program, its tools and benchmarks.
mapfile -t files < <(find src tools bench -name '*.cpp' -o -name '*.h' -o -name '*.c' | sort)
status=0
report=$("$clang_format" --dry-run --Werror "${files[@]}" 2>&1) || status=$?
if ((status)); then
  # Each finding starts "FILE:LINE:COLUMN: error: code should be clang-formatted".
  mapfile -t unformatted < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*clang-formatted.*/\1/p' <<<"$report" | sort -u)
  if ((${#unformatted[@]} == 0)); then
    echo "$clang_format failed (status $status):"
    echo "$report"
    exit 1
  fi
  printf 'not formatted: %s\n' "${unformatted[@]}"
  echo "fix with: $clang_format -i ${unformatted[*]}"
  exit 1
fi
echo "${#files[@]} files formatted"
