#!/usr/bin/env bash
# Takes the README's screenshot of the main window under a virtual X server.
# Needs xvfb, xdotool and imagemagick. Usage: scripts/screenshot.sh [PROGRAM]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=$(realpath "${1:-$root/build/src/app/tinra}")
out=$root/docs/screenshot.png

# Start again inside a virtual X server of our own.
if [ -z "${TINTARA_SCREENSHOT_XVFB:-}" ]; then
  TINTARA_SCREENSHOT_XVFB=1 exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$program"
fi

unset QT_QPA_PLATFORM
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=""
for _ in $(seq 50); do
  window=$(xdotool search --name '^Tintara$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "screenshot: the window did not appear" >&2; exit 1; }
sleep 1 # let the first paint finish
import -window "$window" "$out"
echo "wrote $out"
