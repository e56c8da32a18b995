#!/usr/bin/env bash
# What a screen reader finds in the program, on the desktop's real
# accessibility bus: on a private X server (run_in_xvfb.sh runs this script
# there), a private D-Bus session with the AT-SPI bus and registry, Qt's
# AT-SPI bridge and pyatspi on the other end.
# Usage: tests/support/run_in_xvfb.sh -- check_accessibility.sh TINRA
set -euo pipefail
tinra=$1
here=$(cd "$(dirname "$0")" && pwd)
[ -n "${DISPLAY:-}" ] || { echo "check_accessibility: no X server (run it under run_in_xvfb.sh)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb LANG=C.UTF-8 NO_AT_BRIDGE=0
dbus-run-session -- /usr/bin/python3 "$here/check_accessibility.py" "$tinra"
