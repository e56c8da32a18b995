#!/usr/bin/env bash
# Start-up cost of tinra against a minimal Qt Widgets program of the same
# window shape: time until the top-level window is mapped and peak resident
# memory, on a private Xvfb display, runs interleaved, medians and ratios.
#
#   bench/startup/run.sh [-n RUNS] [-s SETTLE_MS] [-b empty|text] [TINRA]
#
# TINRA defaults to build/src/app/tinra under the repository. -b picks the
# yardstick: "empty" (default) shows no text at all; "text" shows Japanese
# menu titles and one line in each of the four IPA faces, so the ratio shows
# what tinra adds beyond the price of its text. The helpers are built into
# $BENCH_BUILD_DIR (default: a temporary folder removed at the end).
# This is a measurement, not a test: it asserts nothing about the figures.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
runs=11
settle=300
baseline=empty

usage() {
    echo "usage: $0 [-n RUNS] [-s SETTLE_MS] [-b empty|text] [TINRA]" >&2
    exit 2
}
while getopts "n:s:b:h" opt; do
    case $opt in
        n) runs=$OPTARG ;;
        s) settle=$OPTARG ;;
        b) baseline=$OPTARG ;;
        *) usage ;;
    esac
done
shift $((OPTIND - 1))
[[ $# -le 1 ]] || usage
tinra=$(realpath -e "${1:-$repo/build/src/app/tinra}") || {
    echo "$0: tinra not found; build it or give its path" >&2
    exit 1
}
[[ $runs =~ ^[0-9]+$ && $runs -ge 1 && $settle =~ ^[0-9]+$ ]] || usage
case $baseline in
    empty) minimal_flags=() ;;
    text) minimal_flags=(-DMINIMAL_WITH_TEXT) ;;
    *) usage ;;
esac

tmp=$(mktemp -d)
xvfb_pid=""
cleanup() {
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
trap 'echo "$0: line $LINENO failed: $BASH_COMMAND" >&2' ERR

# --- helpers ---------------------------------------------------------------
out=${BENCH_BUILD_DIR:-$tmp/bin}
mkdir -p "$out"
echo "building the helpers in $out" >&2
gcc -O2 -Wall -Wextra -std=c11 "$here/wait_mapped.c" -o "$out/wait_mapped" -lX11
# The same optimisation as the program's RelWithDebInfo build, Debian's Qt.
# shellcheck disable=SC2046
g++ -std=c++20 -O2 -g -DNDEBUG -fPIC "${minimal_flags[@]}" "$here/minimal.cpp" \
    -o "$out/minimal" $(pkg-config --cflags --libs Qt6Widgets)

# --- display ---------------------------------------------------------------
# Xvfb picks a free display number itself and writes it to fd 9.
Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $tmp/display ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$tmp/xvfb.log" >&2; exit 1; }
    sleep 0.05
done
[[ -s $tmp/display ]] || { echo "$0: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n1 "$tmp/display")"
export DISPLAY
unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
echo "Xvfb on $DISPLAY" >&2

# --- runs ------------------------------------------------------------------
measure() { # name program -> appends "<ms> <kB>" to $tmp/name
    "$out/wait_mapped" -s "$settle" "$2" >>"$tmp/$1" 2>>"$tmp/$1.err" || {
        echo "$0: $1 failed:" >&2
        cat "$tmp/$1.err" >&2
        exit 1
    }
}
# One warm-up run each (file system and font caches), discarded.
measure warmup "$tinra"
measure warmup "$out/minimal"
: >"$tmp/tinra"
: >"$tmp/minimal"
for i in $(seq "$runs"); do
    echo "run $i/$runs" >&2
    measure tinra "$tinra"
    measure minimal "$out/minimal"
done

# --- report ----------------------------------------------------------------
median() { # column file
    awk -v c="$1" '{print $c}' "$2" | sort -g |
        awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'
}
t_ms=$(median 1 "$tmp/tinra");  t_kb=$(median 2 "$tmp/tinra")
m_ms=$(median 1 "$tmp/minimal"); m_kb=$(median 2 "$tmp/minimal")

echo "raw (ms-to-map peak-RSS-kB), in run order:"
paste "$tmp/tinra" "$tmp/minimal" | awk -F'\t' '{printf "  %2d  tinra %-16s minimal %s\n", NR, $1, $2}'
echo
echo "medians of $runs runs (settle ${settle} ms, yardstick \"$baseline\", $DISPLAY):"
awk -v tm="$t_ms" -v tk="$t_kb" -v mm="$m_ms" -v mk="$m_kb" 'BEGIN {
    printf "  %-14s %12s %16s\n", "", "time-to-map", "peak RSS"
    printf "  %-14s %9.1f ms %13d kB\n", "tinra", tm, tk
    printf "  %-14s %9.1f ms %13d kB\n", "minimal", mm, mk
    printf "  %-14s %12.3f %16.3f\n", "tinra/minimal", tm / mm, tk / mk
}'
