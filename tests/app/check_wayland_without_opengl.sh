#!/usr/bin/env bash
# Natively on Wayland the program draws every frame itself and no window of
# it uses OpenGL: its first window is on the screen without EGL, a graphics
# driver or its shader compiler in its memory.
# Usage (under tests/support/under_weston.sh): check_wayland_without_opengl.sh TINRA
set -uo pipefail
tinra=$1
log=$(mktemp)
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -f "$log"' EXIT
fail() { echo "check_wayland_without_opengl: $*" >&2; exit 1; }

WAYLAND_DEBUG=client "$tinra" 2>"$log" &
pid=$!
# The first commit of a surface with a buffer attached: the window is shown.
for _ in $(seq 400); do
  grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$log" && grep -q 'wl_surface@[0-9]*\.commit()' "$log" && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended: $(grep -v '^\[' "$log" | head -5)"
  sleep 0.05
done
grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$log" || fail "no window within 20 s"
maps=$(cat "/proc/$pid/maps")
for library in libEGL_mesa libgbm _dri.so libLLVM; do
  if grep -q "$library" <<<"$maps"; then
    fail "$library is loaded"
  fi
done
grep -q libQt6WaylandClient <<<"$maps" || fail "the program did not run on Wayland"
echo "no OpenGL loaded"
