#!/usr/bin/env bash
# What a screen reader finds in the program, on the desktop's real
# accessibility bus: on a private X server (run_in_xvfb.sh runs this script
# there), a private D-Bus session with the AT-SPI bus and registry, Qt's
# AT-SPI bridge and pyatspi on the other end. With "wayland", natively on
# Wayland instead (run under under_weston.sh), where the window's own title
# bar and its window menu are read too.
# Usage: tests/support/run_in_xvfb.sh -- check_accessibility.sh TINRA
#        tests/support/under_weston.sh WESTON check_accessibility.sh TINRA wayland
set -euo pipefail
tinra=$1
here=$(cd "$(dirname "$0")" && pwd)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8 NO_AT_BRIDGE=0
if [ "${2:-}" = wayland ]; then
  export QT_QPA_PLATFORM=wayland
  exec dbus-run-session -- /usr/bin/python3 "$here/check_accessibility.py" "$tinra"
fi

[ -n "${DISPLAY:-}" ] || { echo "check_accessibility: no X server (run it under run_in_xvfb.sh)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
dbus-run-session -- /usr/bin/python3 "$here/check_accessibility.py" "$tinra"
