#!/usr/bin/env bash
# Runs a program natively on Wayland: a headless weston on a socket of its
# own, in a runtime directory of its own, stopped when the program ends.
# Usage: under_weston.sh WESTON PROGRAM [ARGS...]
set -uo pipefail
weston=$1
shift
runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=tintara-test
XDG_RUNTIME_DIR=$runtime "$weston" --backend=headless-backend.so --socket=$socket --width=1280 --height=1024 \
  --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston_pid=$!
trap 'kill "$weston_pid" 2>/dev/null; wait "$weston_pid" 2>/dev/null; rm -rf "$runtime"' EXIT
for _ in $(seq 200); do
  [ -S "$runtime/$socket" ] && break
  sleep 0.05
done
if [ ! -S "$runtime/$socket" ]; then
  echo "under_weston: weston did not start:" >&2
  cat "$runtime/weston.log" >&2
  exit 1
fi
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$@"
