#!/usr/bin/env bash
# What a screen reader finds in the program, on the desktop's real
# accessibility bus: a private X server, a private D-Bus session with the
# AT-SPI bus and registry, Qt's AT-SPI bridge and pyatspi on the other end.
# With "wayland", natively on Wayland instead (run under under_weston.sh),
# where the window's own title bar and its window menu are read too.
# Usage: check_accessibility.sh TINRA [wayland]
set -euo pipefail
tinra=$1
here=$(cd "$(dirname "$0")" && pwd)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8 NO_AT_BRIDGE=0
if [ "${2:-}" = wayland ]; then
  export QT_QPA_PLATFORM=wayland
  exec dbus-run-session -- /usr/bin/python3 "$here/check_accessibility.py" "$tinra"
fi

work=$(mktemp -d)
cleanup() {
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses on this machine, far above the usual ones.
n=4800
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
[ -e "/tmp/.X11-unix/X$n" ] || { echo "check_accessibility: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$n"

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
dbus-run-session -- /usr/bin/python3 "$here/check_accessibility.py" "$tinra"
