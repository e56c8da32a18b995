#!/usr/bin/env bash
# Start-up cases of the program, run from outside.
# Usage: check_startup.sh CASE TINRA
#   dead_display       DISPLAY names a display nobody serves: one line on
#                      standard error, nothing on standard output, status 1.
#   no_display         no display at all: the same.
#   linuxfb_without_framebuffer, eglfs_without_gpu, wayland_without_runtime_dir,
#   wayland_without_compositor, unknown_platform
#                      a platform that cannot show the window: one line
#                      naming the window system, status 1, whatever the
#                      libraries beneath Qt would have said.
#   no_image_format_plugins
#                      the window shown, none of Qt's image-format plugins is
#                      loaded.
#   no_file_created    run on the display the test is given (Xvfb, weston) until
#                      its window is drawn, the program has created no file:
#                      no open, openat or creat that creates one succeeded
#                      (strace). Qt makes only the runtime folder, when it is
#                      missing, looking for a Wayland socket in it; fontconfig
#                      may refresh an out-of-date font cache.
#   held_messages_passed_on
#                      what was written to standard error while the window
#                      system started (Qt's plugin messages) is written out
#                      once it has started.
#   arguments_ignored  Qt's own options on the command line (-platform,
#                      -style, -reverse, -qwindowtitle) do not reach Qt: the
#                      program starts offscreen, shows its window and runs
#                      until stopped, and Qt complains about none of them.
set -euo pipefail

case=$1
tinra=$2
work=$(mktemp -d)
pid=""
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "check_startup $case: $*" >&2; exit 1; }

# Runs the program with the given environment changes and arguments; leaves
# its status in $status and its output in $work/out and $work/err.
run() {
  status=0
  env "$@" >"$work/out" 2>"$work/err" || status=$?
}

# Expects exit status 1, no standard output and exactly the given line on
# standard error.
expect_one_line() {
  [ "$status" -eq 1 ] || fail "status $status, expected 1; stderr: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "unexpected standard output: $(cat "$work/out")"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "expected one line on stderr, got: $(cat "$work/err")"
  [ "$(cat "$work/err")" = "$1" ] || fail "expected \"$1\", got \"$(cat "$work/err")\""
}

# Expects status 1, no standard output and one line on standard error that
# says the window system could not start.
expect_cannot_start() {
  [ "$status" -eq 1 ] || fail "status $status, expected 1; stderr: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "unexpected standard output: $(cat "$work/out")"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "expected one line on stderr, got: $(cat "$work/err")"
  grep -q '^tinra: cannot start the window system' "$work/err" || fail "unexpected message: $(cat "$work/err")"
}

# A display number with no server: no socket file, no lock file and no
# abstract socket of that number on this machine. The tests' X servers take
# their numbers from Xvfb -displayfd (tests/support/run_in_xvfb.sh), which
# gives out the lowest free one below 59536 (65536 less X's first TCP port,
# 6000); the search starts there.
free_display() {
  local n=59536
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] ||
    grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null; do
    n=$((n + 1))
  done
  echo "$n"
}

# Qt's painting log on standard error: it says "Flushing" for a window whose
# drawing has been put on the screen.
painting_log=(QT_LOGGING_RULES=qt.widgets.painting=true "QT_MESSAGE_PATTERN=%{category}: %{message}")

# Starts the program offscreen in the background with the given arguments,
# its pid in $pid, and returns once its main window is shown.
start_until_shown() {
  env QT_QPA_PLATFORM=offscreen "${painting_log[@]}" "$tinra" "$@" >"$work/out" 2>"$work/err" &
  pid=$!
  wait_until_shown
}

# Returns once the program started with the painting log in the background
# ($pid) has drawn its main window and put it on the screen for the first
# time.
wait_until_shown() {
  for _ in $(seq 400); do
    grep -q '^qt\.widgets\.painting: Flushing .*name="MainForm"' "$work/err" && return 0
    kill -0 "$pid" 2>/dev/null || fail "the program ended: $(grep -v '^qt\.widgets\.painting: ' "$work/err")"
    sleep 0.05
  done
  fail "the main window was not shown within 20 s"
}

# Stops the program started above; its exit status in $status.
stop() {
  kill "$pid" 2>/dev/null || true
  status=0
  wait "$pid" 2>/dev/null || status=$?
  pid=""
}

case $case in
  dead_display)
    n=$(free_display)
    run -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY=":$n" "$tinra"
    expect_one_line "tinra: cannot open display :$n"
    ;;
  no_display)
    run -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u DISPLAY "$tinra"
    expect_one_line "tinra: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)"
    ;;
  linuxfb_without_framebuffer)
    run -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=linuxfb:fb=$work/no-such-fb "$tinra"
    expect_cannot_start
    ;;
  eglfs_without_gpu)
    # A DRM device that is not there, whatever this machine has.
    printf '{ "device": "%s/no-such-card" }\n' "$work" >"$work/kms.json"
    run -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=eglfs QT_QPA_EGLFS_INTEGRATION=eglfs_kms \
      QT_QPA_EGLFS_KMS_CONFIG="$work/kms.json" "$tinra"
    expect_cannot_start
    ;;
  wayland_without_runtime_dir)
    run -u DISPLAY -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-4711 "$tinra"
    expect_cannot_start
    ;;
  wayland_without_compositor)
    run -u DISPLAY QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$work" WAYLAND_DISPLAY=wayland-4711 "$tinra"
    expect_cannot_start
    ;;
  unknown_platform)
    run -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no-such-platform "$tinra"
    expect_cannot_start
    ;;
  arguments_ignored)
    # Had Qt seen "-platform no-such-platform" it would have failed to start;
    # "-style no-such-style" would have drawn a warning naming the style
    # before the window is first drawn.
    start_until_shown -platform no-such-platform -style no-such-style -reverse -qwindowtitle Renamed
    stop
    [ "$status" -eq 143 ] || fail "the program ended by itself with status $status: $(cat "$work/err")"
    ! grep -q "no-such" "$work/err" || fail "Qt read the arguments: $(grep "no-such" "$work/err")"
    ;;
  no_image_format_plugins)
    # The window's pictures are Qt's own formats: shown, the program has
    # loaded none of Qt's image-format plugins.
    start_until_shown
    plugins=$(grep -o '/imageformats/[^ ]*' "/proc/$pid/maps" | sort -u | tr '\n' ' ' || true)
    stop
    [ -z "$plugins" ] || fail "image-format plugins loaded: $plugins"
    ;;
  no_file_created)
    # strace follows the program, one trace file per thread (so that no call
    # is split in two lines), in a process group of their own that is stopped
    # once the window is shown.
    env "${painting_log[@]}" setsid strace -ff -qq -o "$work/trace" -e trace=open,openat,creat "$tinra" \
      >"$work/out" 2>"$work/err" &
    pid=$!
    wait_until_shown
    kill -- -"$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
    cat "$work"/trace.* >"$work/trace"
    grep -q 'ipafont' "$work/trace" || fail "the window was not drawn (no IPA font opened): $(cat "$work/err")"
    # fontconfig writes its cache afresh where a font folder's cache is out
    # of date (a fresh root), as for every program that draws text: not the
    # program's file.
    created=$(grep -E '(O_CREAT|O_TMPFILE|creat\().*= [0-9]+$' "$work/trace" |
      grep -vE '"(/var/cache/fontconfig|[^"]*/\.cache/fontconfig)/+[^"/]*"' || true)
    [ -z "$created" ] || fail "files created: $created"
    ;;
  held_messages_passed_on)
    export QT_DEBUG_PLUGINS=1
    start_until_shown
    stop
    [ "$status" -eq 143 ] || fail "the program ended by itself with status $status: $(cat "$work/err")"
    grep -q 'platforms/libqoffscreen.so' "$work/err" || fail "Qt's plugin messages were not passed on: $(cat "$work/err")"
    ;;
  *)
    fail "unknown case"
    ;;
esac
