#!/usr/bin/env bash
# Start-up of tinra against three other colour tools (gcolor3, kcolorchooser,
# gpick) in the environments a desktop session gives a program: time until
# the top-level window is on the screen and peak resident memory, the four
# programs interleaved in one run per environment, medians and ratios.
#
#   bench/startup/desktops.sh [-n RUNS] [-s SETTLE_MS] [-t TIMEOUT_MS]
#                             [-e ENV[,ENV...]] [-L LOG_DIR] [-S] [TINRA]
#
# ENV is any of x11 gnome kde ja wayland (default: all, in that order).
# TINRA defaults to build/src/app/tinra under the repository. -L keeps every
# run's output (for Wayland, the protocol trace) in LOG_DIR; with -S as well,
# a screenshot of each X11 warm-up run (PROGRAM.xwd; needs xwd, x11-apps) to
# see that every window really appeared. Missing Debian
# packages (packages.txt) and the ja_JP.UTF-8 locale are installed when run
# as root. This is a measurement, not a test: it asserts nothing about the
# figures.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
self="$here/$(basename "${BASH_SOURCE[0]}")"
all_envs=(x11 gnome kde ja wayland)
peers=(gcolor3 kcolorchooser gpick)

# ---------------------------------------------------------------------------
# Inside one environment's session: "desktops.sh --session NAME DIR RUNS
# SETTLE TIMEOUT BIN TINRA SHOTS", started by the outer part under
# dbus-run-session with the environment's variables and nothing else. Starts
# the display server (and ibus), runs the warm-ups and the interleaved runs,
# and writes DIR/PROGRAM.runs ("<ms> <kB>" a line) or DIR/PROGRAM.failed.
# Its own messages go to fd 3 (the terminal); standard output and error,
# where the bus and the services it activates chatter, to DIR/session.log.
# ---------------------------------------------------------------------------
session() {
    local name=$1 dir=$2 runs=$3 settle=$4 timeout=$5 bin=$6 tinra=$7 shots=$8
    # Not local: the EXIT trap runs after this function has returned.
    server_pid="" ibus_pid=""
    # shellcheck disable=SC2317 # called by the trap
    stop_servers() {
        local pid
        for pid in $ibus_pid $server_pid; do
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        done
    }
    trap stop_servers EXIT
    trap 'exit 130' INT TERM HUP

    local helper
    if [[ $name == wayland ]]; then
        # The runtime folder is this session's own, so the socket name is free.
        weston --backend=headless-backend.so --socket=wayland-0 --idle-time=0 \
            --use-pixman --width=1024 --height=768 \
            --modules="$bin/weston_seat.so" --log="$dir/weston.log" >/dev/null 2>&1 3>&- &
        server_pid=$!
        local _
        for _ in $(seq 200); do
            [[ -S $XDG_RUNTIME_DIR/wayland-0 ]] && break
            kill -0 "$server_pid" 2>/dev/null || break
            sleep 0.05
        done
        if [[ ! -S $XDG_RUNTIME_DIR/wayland-0 ]]; then
            echo "desktops.sh: weston did not start in $name:" >&3
            cat "$dir/weston.log" >&3
            exit 1
        fi
        # The socket comes before the shell and the seat module are loaded;
        # give weston a moment (the warm-up runs absorb the rest).
        sleep 0.5
        export WAYLAND_DISPLAY=wayland-0
        helper="$bin/wait_committed"
    else
        # Xvfb picks a free display number itself and writes it to fd 9.
        # -noreset: a desktop's X server always has clients (the window
        # manager, panels), so it never resets between two programs; a bare
        # Xvfb would, and wipe the root window's properties each time.
        Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp -noreset \
            9>"$dir/display" 2>"$dir/xvfb.log" 3>&- &
        server_pid=$!
        local _
        for _ in $(seq 200); do
            [[ -s $dir/display ]] && break
            kill -0 "$server_pid" 2>/dev/null || break
            sleep 0.05
        done
        if [[ ! -s $dir/display ]]; then
            echo "desktops.sh: Xvfb did not start in $name:" >&3
            cat "$dir/xvfb.log" >&3
            exit 1
        fi
        DISPLAY=":$(head -n1 "$dir/display")"
        export DISPLAY
        helper="$bin/wait_mapped"
    fi
    # The bus was started before the display, so the services it activates
    # (the AT-SPI bus, the portal) would not know it; a desktop session
    # passes it on the same way.
    if [[ -n ${WAYLAND_DISPLAY:-} ]]; then
        dbus-update-activation-environment WAYLAND_DISPLAY
    else
        dbus-update-activation-environment DISPLAY
    fi

    if [[ $name == ja ]]; then
        # As a Japanese session's input method: the daemon with its XIM
        # server (for XMODIFIERS) and its default panel, on this bus.
        ibus-daemon --xim >"$dir/ibus.log" 2>&1 3>&- &
        ibus_pid=$!
        local up=""
        for _ in $(seq 200); do
            if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
                org.freedesktop.DBus.NameHasOwner string:org.freedesktop.IBus 2>/dev/null |
                grep -q 'boolean true'; then
                up=1
                break
            fi
            kill -0 "$ibus_pid" 2>/dev/null || break
            sleep 0.05
        done
        if [[ -z $up ]]; then
            echo "desktops.sh: ibus-daemon did not come up on the session bus in $name:" >&3
            cat "$dir/ibus.log" >&3
            exit 1
        fi
    fi

    local -A path=([tinra]=$tinra [gcolor3]=gcolor3 [kcolorchooser]=kcolorchooser [gpick]=gpick)
    local programs=(tinra "${peers[@]}")
    local -A failed=()
    # measure PROGRAM LABEL: one run; appends to DIR/PROGRAM.runs unless the
    # label is "warmup". A program that fails is left out of the later runs.
    measure() {
        local program=$1 label=$2 log="$dir/$1.$2.log" result
        local -a log_opt=()
        if [[ $name == wayland ]]; then
            log_opt=(-l "$log.trace")
        elif [[ $shots == 1 && $label == warmup ]]; then
            log_opt=(-c "xwd -root -silent >'$dir/$program.xwd'")
        fi
        if result=$("$helper" -s "$settle" -t "$timeout" "${log_opt[@]}" "${path[$program]}" \
            2>"$log" 3>&-); then
            if [[ $label == warmup ]]; then
                echo "$result" >"$dir/$program.warmup"
            else
                echo "$result" >>"$dir/$program.runs"
            fi
        else
            failed[$program]=1
            local run="run $label"
            [[ $label == warmup ]] && run="warm-up run"
            {
                echo "$program failed in $name ($run), left out of the later runs:"
                # The helper's own message is the last of its lines.
                grep '^wait_' "$log" | tail -n 1 | sed 's/^/    /'
                # Named inside the run's folder: kept with -L, in LOG_DIR.
                local kept="env-$name/${log##*/}"
                if [[ $name == wayland ]]; then
                    echo "    its output and protocol trace: $kept.trace (kept with -L)"
                else
                    echo "    its output: $kept (kept with -L)"
                fi
            } >"$dir/$program.failed"
            sed 's/^/desktops.sh: /' "$dir/$program.failed" >&3
        fi
    }
    local program i
    for program in "${programs[@]}"; do
        measure "$program" warmup
    done
    for i in $(seq "$runs"); do
        printf '\r  %s: run %d/%d ' "$name" "$i" "$runs" >&3
        for program in "${programs[@]}"; do
            [[ -n ${failed[$program]:-} ]] || measure "$program" "$i"
        done
    done
    printf '\n' >&3
}

if [[ ${1:-} == --session ]]; then
    shift
    session "$@"
    exit
fi

# ---------------------------------------------------------------------------
# The outer part: options, packages, locale, helpers, one session per
# environment, the report.
# ---------------------------------------------------------------------------
runs=11
settle=300
timeout=30000
envs=("${all_envs[@]}")
log_dir=""
shots=0

usage() {
    echo "usage: $0 [-n RUNS] [-s SETTLE_MS] [-t TIMEOUT_MS] [-e ENV[,ENV...]] [-L LOG_DIR] [-S] [TINRA]" >&2
    echo "       ENV: ${all_envs[*]}" >&2
    exit 2
}
while getopts "n:s:t:e:L:Sh" opt; do
    case $opt in
        n) runs=$OPTARG ;;
        s) settle=$OPTARG ;;
        t) timeout=$OPTARG ;;
        e) IFS=, read -r -a envs <<<"$OPTARG" ;;
        L) log_dir=$OPTARG ;;
        S) shots=1 ;;
        *) usage ;;
    esac
done
shift $((OPTIND - 1))
[[ $# -le 1 ]] || usage
[[ $runs =~ ^[0-9]+$ && $runs -ge 1 && $settle =~ ^[0-9]+$ && $timeout =~ ^[0-9]+$ ]] || usage
for e in "${envs[@]}"; do
    [[ " ${all_envs[*]} " == *" $e "* ]] || { echo "$0: no environment \"$e\"" >&2; usage; }
done
tinra=$(realpath -e "${1:-$repo/build/src/app/tinra}") || {
    echo "$0: tinra not found; build it or give its path" >&2
    exit 1
}
if ((shots)); then
    [[ -n $log_dir ]] || { echo "$0: -S keeps its screenshots in the -L folder: give one" >&2; exit 2; }
    command -v xwd >/dev/null || { echo "$0: -S needs xwd (Debian's x11-apps)" >&2; exit 1; }
fi

# --- packages and locale ---------------------------------------------------
mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$here/packages.txt" | grep .)
missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$package")
done
if ((${#missing[@]})); then
    if ((EUID != 0)); then
        echo "$0: these Debian packages are missing: ${missing[*]}" >&2
        echo "  install them as root (apt-get install ${missing[*]}) or run this script as root" >&2
        exit 1
    fi
    echo "installing ${missing[*]}" >&2
    apt_install() {
        DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y \
            --no-install-recommends "${missing[@]}"
    }
    apt_install || { apt-get -o DPkg::Lock::Timeout=600 update && apt_install; }
fi

if [[ " ${envs[*]} " == *" ja "* ]] && ! locale -a | grep -qix 'ja_JP\.utf-\?8'; then
    if ((EUID != 0)); then
        echo "$0: the ja_JP.UTF-8 locale is missing; as root, add \"ja_JP.UTF-8 UTF-8\" to" \
            "/etc/locale.gen and run locale-gen, or run this script as root" >&2
        exit 1
    fi
    echo "generating the ja_JP.UTF-8 locale" >&2
    if grep -q '^# *ja_JP.UTF-8 UTF-8' /etc/locale.gen; then
        sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    elif ! grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen; then
        echo "ja_JP.UTF-8 UTF-8" >>/etc/locale.gen
    fi
    locale-gen
fi

# --- clean-up --------------------------------------------------------------
tmp=$(mktemp -d)
session_pid=""
# Every process of a session (the bus, the display server, services the bus
# activated, ibus and its helpers, the programs) carries this variable, so
# whatever outlives its session is found and stopped, and nothing else is.
marker="TINTARA_BENCH_SESSION=$tmp"
sweep() {
    local env_file pid
    for env_file in /proc/[0-9]*/environ; do
        pid=${env_file#/proc/}
        pid=${pid%/environ}
        [[ $pid != "$$" ]] || continue
        if grep -qzxF -- "$marker" "$env_file" 2>/dev/null; then
            kill -KILL "$pid" 2>/dev/null || true
        fi
    done
}
cleanup() {
    if [[ -n $session_pid ]]; then
        kill "$session_pid" 2>/dev/null || true
        wait "$session_pid" 2>/dev/null || true
    fi
    sweep
    if [[ -n $log_dir ]]; then
        mkdir -p "$log_dir"
        cp -r "$tmp"/env-* "$log_dir"/ 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# --- helpers ---------------------------------------------------------------
bin=${BENCH_BUILD_DIR:-$tmp/bin}
mkdir -p "$bin"
bin=$(realpath "$bin")
echo "building the helpers in $bin" >&2
gcc -O2 -Wall -Wextra -std=c11 "$here/wait_mapped.c" -o "$bin/wait_mapped" -lX11
gcc -O2 -Wall -Wextra -std=c11 "$here/wait_committed.c" -o "$bin/wait_committed"
if [[ " ${envs[*]} " == *" wayland "* ]]; then
    # shellcheck disable=SC2046
    gcc -O2 -Wall -Wextra -std=c11 -shared -fPIC "$here/weston_seat.c" -o "$bin/weston_seat.so" \
        $(pkg-config --cflags --libs libweston-10)
fi

# --- the environments ------------------------------------------------------
# What each environment sets beyond the common part; see README.md.
env_vars() {
    case $1 in
        x11) ;;
        gnome) echo XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome DESKTOP_SESSION=gnome \
            XDG_SESSION_TYPE=x11 ;;
        kde) echo XDG_CURRENT_DESKTOP=KDE XDG_SESSION_DESKTOP=KDE DESKTOP_SESSION=plasma \
            XDG_SESSION_TYPE=x11 KDE_FULL_SESSION=true KDE_SESSION_VERSION=5 ;;
        ja) echo LANG=ja_JP.UTF-8 QT_IM_MODULE=ibus GTK_IM_MODULE=ibus XMODIFIERS=@im=ibus ;;
        wayland) echo XDG_SESSION_TYPE=wayland QT_QPA_PLATFORM=wayland GDK_BACKEND=wayland ;;
    esac
}
describe() {
    case $1 in
        x11) echo "bare X11: Xvfb, no desktop named" ;;
        gnome) echo "GNOME on X11: XDG_CURRENT_DESKTOP=GNOME" ;;
        kde) echo "KDE Plasma on X11: XDG_CURRENT_DESKTOP=KDE, KDE_FULL_SESSION, KDE_SESSION_VERSION=5" ;;
        ja) echo "Japanese on X11: LANG=ja_JP.UTF-8, ibus-daemon, QT_IM_MODULE/GTK_IM_MODULE=ibus" ;;
        wayland) echo "native Wayland: headless weston with a seat, QT_QPA_PLATFORM=wayland, GDK_BACKEND=wayland" ;;
    esac
}

user=$(id -un)
for e in "${envs[@]}"; do
    echo "$e: $(describe "$e")" >&2
    dir="$tmp/env-$e"
    mkdir -p "$dir/home" "$dir/runtime"
    chmod 700 "$dir/runtime" "$dir/home"
    # Nothing of this shell's environment: no DISPLAY, no session bus, no
    # real HOME. LANG is C.UTF-8 unless the environment sets another.
    # shellcheck disable=SC2046
    env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        USER="$user" LOGNAME="$user" SHELL=/bin/sh HOME="$dir/home" \
        XDG_RUNTIME_DIR="$dir/runtime" LANG=C.UTF-8 "$marker" $(env_vars "$e") \
        dbus-run-session -- "$self" --session "$e" "$dir" "$runs" "$settle" "$timeout" \
        "$bin" "$tinra" "$shots" 3>&2 >"$dir/session.log" 2>&1 &
    session_pid=$!
    status=0
    wait "$session_pid" || status=$?
    session_pid=""
    sweep
    if ((status != 0)); then
        echo "$0: the $e session failed (status $status):" >&2
        grep -v '^dbus-daemon\[' "$dir/session.log" | tail -n 20 >&2
    fi
done

# --- report ----------------------------------------------------------------
median() { # column file
    awk -v c="$1" '{print $c}' "$2" | sort -g |
        awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'
}
ratio_words() { # peer tinra better-word worse-word: "3.10x faster", "0.86x (slower)"
    awk -v p="$1" -v t="$2" -v good="$3" -v bad="$4" 'BEGIN {
        r = p / t
        printf "%.2fx %s", r, (r >= 1 ? good : "(" bad ")")
    }'
}
summary=()
echo
echo "tinra: $tinra"
echo "$runs runs each after one warm-up, settle ${settle} ms, time-out ${timeout} ms"
for e in "${envs[@]}"; do
    dir="$tmp/env-$e"
    echo
    echo "== $e: $(describe "$e")"
    echo "raw runs in run order (ms-to-window peak-RSS-kB; wu: the warm-up, not counted):"
    cols=()
    for p in tinra "${peers[@]}"; do
        [[ -s $dir/$p.runs ]] && cols+=("$p")
    done
    if ((${#cols[@]})); then
        # The warm-up first: it pays for first-run set-up and for starting the
        # services the bus activates, so it is shown but not counted.
        line="  wu"
        for p in "${cols[@]}"; do
            line+=$(printf '  %-13s %-15s' "$p" "$(cat "$dir/$p.warmup" 2>/dev/null)")
        done
        echo "$line"
        for i in $(seq "$runs"); do
            line=$(printf '  %2d' "$i")
            for p in "${cols[@]}"; do
                line+=$(printf '  %-13s %-15s' "$p" "$(sed -n "${i}p" "$dir/$p.runs")")
            done
            echo "$line"
        done
    fi
    echo "medians:"
    printf '  %-14s %14s %14s\n' "" "time-to-window" "peak RSS"
    fast_name="" fast_ms="" small_name="" small_kb=""
    t_ms="" t_kb=""
    for p in tinra "${peers[@]}"; do
        if [[ -s $dir/$p.failed ]]; then
            printf '  %-14s %s\n' "$p" "FAILED: $(head -n1 "$dir/$p.failed")"
            sed 1d "$dir/$p.failed"
            continue
        fi
        [[ -s $dir/$p.runs ]] || { printf '  %-14s %s\n' "$p" "no runs"; continue; }
        ms=$(median 1 "$dir/$p.runs")
        kb=$(median 2 "$dir/$p.runs")
        printf '  %-14s %11.1f ms %8d kB (%5.1f MiB)\n' "$p" "$ms" "$kb" "$(awk -v k="$kb" 'BEGIN {print k / 1024}')"
        if [[ $p == tinra ]]; then
            t_ms=$ms t_kb=$kb
            continue
        fi
        if [[ -z $fast_ms ]] || awk -v a="$ms" -v b="$fast_ms" 'BEGIN {exit !(a < b)}'; then
            fast_name=$p fast_ms=$ms
        fi
        if [[ -z $small_kb ]] || awk -v a="$kb" -v b="$small_kb" 'BEGIN {exit !(a < b)}'; then
            small_name=$p small_kb=$kb
        fi
    done
    if [[ -n $t_ms && -n $fast_ms ]]; then
        time_ratio=$(ratio_words "$fast_ms" "$t_ms" faster slower)
        rss_ratio=$(ratio_words "$small_kb" "$t_kb" smaller larger)
        echo "tinra against the fastest peer ($fast_name): $time_ratio   (goal: 3x faster or more)"
        echo "tinra against the smallest peer ($small_name): $rss_ratio   (goal: 2x smaller or more)"
        summary+=("$(printf '%-8s %8.1f ms  %-13s %-16s %8.1f MiB  %-13s %s' "$e" "$t_ms" \
            "$fast_name" "$time_ratio" "$(awk -v k="$t_kb" 'BEGIN {print k / 1024}')" \
            "$small_name" "$rss_ratio")")
    else
        summary+=("$(printf '%-8s %s' "$e" "incomplete: see above")")
    fi
done
echo
echo "summary (ratio = peer / tinra):"
printf '%-8s %11s  %-13s %-16s %12s  %-13s %s\n' "" "tinra time" "fastest peer" "time ratio" \
    "tinra RSS" "smallest peer" "RSS ratio"
printf '%s\n' "${summary[@]}"
