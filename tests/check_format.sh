#!/usr/bin/env bash
# Fails when a C++ file of the source tree differs from what .clang-format
# makes of it; prints the files and how to fix them.
set -euo pipefail
clang_format=$1
root=$2
cd "$root"
# The tests' data tables are laid out by hand, row by row; the check covers
# the program, its tools and benchmarks.
mapfile -t files < <(find src tools bench -name '*.cpp' -o -name '*.h' -o -name '*.c' | sort)
unformatted=()
for file in "${files[@]}"; do
  "$clang_format" --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if ((${#unformatted[@]})); then
  printf 'not formatted: %s\n' "${unformatted[@]}"
  echo "fix with: $clang_format -i ${unformatted[*]}"
  exit 1
fi
echo "${#files[@]} files formatted"
