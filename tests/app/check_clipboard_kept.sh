#!/usr/bin/env bash
# What becomes of a copied code when the program ends, on a real X server
# (run under run_in_xvfb.sh with a window manager): the program copies with
# Ctrl+C, is closed with File › Tintara を閉じる, and the clipboard is read
# afterwards with xclip.
# Usage: check_clipboard_kept.sh CASE TINRA
#   with_manager     a clipboard manager from Debian (parcellite) runs: it
#                    still holds the code.
#   without_manager  none runs: X11 loses the code with the program.
set -uo pipefail
case=$1
tinra=$2
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "check_clipboard_kept $case: $*" >&2; exit 1; }
export HOME=$work # the manager's settings and history, and nothing of the user's

history=$HOME/.local/share/parcellite/history
# Waits until the clipboard manager's history holds the text.
wait_for_history() {
  for _ in $(seq 100); do
    grep -a -q -F "$1" "$history" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

if [ "$case" = with_manager ]; then
  parcellite -n >"$work/manager.log" 2>&1 &
  pids+=($!)
  # It watches the clipboard once a text put there reaches its history.
  printf 'watched' | xclip -i -selection clipboard
  wait_for_history watched || fail "the clipboard manager does not watch the clipboard"
fi

QT_QPA_PLATFORM=xcb "$tinra" >"$work/out" 2>"$work/err" &
tinra_pid=$!
pids+=("$tinra_pid")
window=$(xdotool search --sync --onlyvisible --name '^Tintara$' | head -1)
[ -n "$window" ] || fail "no window"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
xdotool key --window "$window" ctrl+c
for _ in $(seq 50); do
  [ "$(timeout 2 xclip -o -selection clipboard 2>/dev/null)" = "#808080" ] && break
  sleep 0.1
done
[ "$(timeout 2 xclip -o -selection clipboard 2>/dev/null)" = "#808080" ] || fail "the copy did not reach the clipboard"
if [ "$case" = with_manager ]; then
  # The manager has taken the code once it is in its history.
  wait_for_history '#808080' || fail "the clipboard manager never took the code"
fi
xdotool key --window "$window" alt+f
# The File menu is up once the program has a second window on the screen.
for _ in $(seq 100); do
  [ "$(xdotool search --onlyvisible --pid "$tinra_pid" 2>/dev/null | wc -l)" -ge 2 ] && break
  sleep 0.05
done
xdotool key x
for _ in $(seq 200); do kill -0 "$tinra_pid" 2>/dev/null || break; sleep 0.05; done
! kill -0 "$tinra_pid" 2>/dev/null || fail "the program did not end after File › Tintara を閉じる"
held=$(timeout 2 xclip -o -selection clipboard 2>/dev/null)
if [ "$case" = with_manager ]; then
  # The manager puts the code back on the clipboard when it sees the owner gone.
  for _ in $(seq 50); do
    [ "$held" = "#808080" ] && break
    sleep 0.1
    held=$(timeout 2 xclip -o -selection clipboard 2>/dev/null)
  done
fi
case $case in
  with_manager) [ "$held" = "#808080" ] || fail "the clipboard manager lost the code: '$held'" ;;
  without_manager) [ -z "$held" ] || fail "without a manager the clipboard still held '$held'" ;;
  *) fail "unknown case" ;;
esac
echo "after the program ended the clipboard holds '$held'"
