#!/usr/bin/env bash
# Runs a command on a private X server (Xvfb) of its own and stops the server
# afterwards; the command's status is the script's.
#
#   run_in_xvfb.sh [-s WIDTHxHEIGHT] [-S WIDTHxHEIGHT] [-w openbox] -- COMMAND...
#
# Every test that needs an X server gets it here. The server takes the lowest
# display number nobody holds (-displayfd): taking it is one bind of its
# socket, so servers started side by side (ctest -j, two test runs at once)
# never get the same number. -S adds a second X screen of that size
# (DISPLAY=:N has :N.0 and :N.1). -w openbox starts openbox on the display
# first and waits until it manages the screen. The command finds the server's
# pid in TINTARA_XVFB_PID.
set -euo pipefail

size=1024x768
second=()
wm=""
while getopts "s:S:w:" opt; do
  case $opt in
    s) size=$OPTARG ;;
    S) second=(-screen 1 "${OPTARG}x24") ;;
    w) wm=$OPTARG ;;
    *) echo "usage: $0 [-s WxH] [-S WxH] [-w openbox] -- COMMAND..." >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[[ $# -ge 1 ]] || { echo "$0: no command" >&2; exit 2; }
# openbox says when it manages the screen; another window manager would need
# a way of its own to say so.
[[ -z $wm || $(basename "$wm") == openbox ]] || { echo "$0: -w takes openbox" >&2; exit 2; }

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb writes the display number to fd 9 once it accepts clients.
Xvfb -displayfd 9 -screen 0 "${size}x24" "${second[@]}" -nolisten tcp -noreset \
  9>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 200); do
  [[ -s $work/display ]] && break
  kill -0 "${pids[0]}" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
[[ -s $work/display ]] || { echo "$0: Xvfb did not start" >&2; exit 1; }
display=":$(head -n1 "$work/display")"
export DISPLAY=$display TINTARA_XVFB_PID=${pids[0]}
unset WAYLAND_DISPLAY

if [[ -n $wm ]]; then
  # openbox runs its --startup command once it manages the screen.
  "$wm" --startup "touch $work/wm-ready" >"$work/wm.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 200); do
    [[ -e $work/wm-ready ]] && break
    kill -0 "${pids[1]}" 2>/dev/null || { cat "$work/wm.log" >&2; exit 1; }
    sleep 0.05
  done
  [[ -e $work/wm-ready ]] || { echo "$0: $wm did not start" >&2; exit 1; }
fi

status=0
"$@" || status=$?
exit "$status"
