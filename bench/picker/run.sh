#!/usr/bin/env bash
# The screen picker's start-up time and memory on Xvfb screens of 1920x1080
# and 3840x2160: bench/picker/run.sh [BUILD_DIR] [RUNS]. Needs a build with
# -DTINTARA_BUILD_BENCHMARKS=ON (target picker_bench) and xvfb. A measurement,
# not a test: it asserts nothing about the figures.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=${1:-$repo/build}
runs=${2:-11}
bench=$build/bench/picker_bench
[[ -x $bench ]] || { echo "$0: $bench not found; build the target picker_bench" >&2; exit 1; }
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
for size in 1920x1080 3840x2160; do
  QT_QPA_PLATFORM=xcb "$repo/tests/support/run_in_xvfb.sh" -s "$size" -- "$bench" "$runs"
  echo
done
