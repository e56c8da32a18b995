#!/usr/bin/env bash
# Runs a command on a private X server whose one X screen is divided into
# monitors (RandR 1.5), as a desktop with several monitors side by side:
# Xorg with the dummy video driver, the monitors set with xrandr. Xvfb keeps
# no monitors of its own, so it cannot serve here.
#
#   run_on_monitors.sh -s WIDTHxHEIGHT -m WxH+X+Y [-m WxH+X+Y ...] -- COMMAND...
#
# Xorg needs root here (a configuration file by its absolute path); without
# it, or without the dummy driver, the script exits 77, which the tests
# register as skipped. The command's status is the script's.
set -euo pipefail

size=1024x768
monitors=()
while getopts "s:m:" opt; do
  case $opt in
    s) size=$OPTARG ;;
    m) monitors+=("$OPTARG") ;;
    *) echo "usage: $0 -s WxH -m WxH+X+Y... -- COMMAND..." >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[[ $# -ge 1 && ${#monitors[@]} -ge 1 ]] || { echo "$0: no command or no monitor" >&2; exit 2; }
if [[ $(id -u) -ne 0 ]] || ! command -v Xorg >/dev/null || ! command -v xrandr >/dev/null ||
   [[ ! -e /usr/lib/xorg/modules/drivers/dummy_drv.so ]]; then
  echo "$0: needs root, Xorg, xrandr and the dummy driver; skipped" >&2
  exit 77
fi

work=$(mktemp -d)
pid=""
cleanup() {
  if [[ -n $pid ]]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

width=${size%x*}
height=${size#*x}
cat >"$work/xorg.conf" <<CONF
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "card"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
  Modeline "${size}" 100.00 ${width} $((width + 24)) $((width + 160)) $((width + 320)) ${height} $((height + 3)) $((height + 9)) $((height + 38))
EndSection
Section "Screen"
  Identifier "screen"
  Device "card"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "${size}"
    Virtual ${width} ${height}
  EndSubSection
EndSection
CONF

# Xorg writes the display number to fd 9 once it accepts clients.
Xorg -displayfd 9 -config "$work/xorg.conf" -logfile "$work/xorg.log" -noreset -nolisten tcp \
  -novtswitch -sharevts 9>"$work/display" >"$work/xorg.out" 2>&1 &
pid=$!
for _ in $(seq 200); do
  [[ -s $work/display ]] && break
  kill -0 "$pid" 2>/dev/null || { tail -5 "$work/xorg.out" >&2; exit 77; }
  sleep 0.05
done
[[ -s $work/display ]] || { echo "$0: Xorg did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY

# The first monitor takes the place of the output's own; the others are
# monitors without an output, as RandR allows.
output=$(xrandr --listmonitors | awk 'NR == 2 { print $NF }')
n=0
for monitor in "${monitors[@]}"; do
  w=${monitor%%x*}; rest=${monitor#*x}; h=${rest%%+*}; at=${rest#*+}
  geometry="${w}/$((w / 4))x${h}/$((h / 4))+${at}"
  if [[ $n -eq 0 ]]; then
    xrandr --setmonitor "M$n" "$geometry" "$output" >/dev/null
  else
    xrandr --setmonitor "M$n" "$geometry" none >/dev/null
  fi
  n=$((n + 1))
done
[[ $(xrandr --listmonitors | head -n1) == "Monitors: ${#monitors[@]}" ]] ||
  { echo "$0: monitors not set:" >&2; xrandr --listmonitors >&2; exit 1; }

status=0
"$@" || status=$?
exit "$status"
