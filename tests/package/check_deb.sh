#!/usr/bin/env bash
# Builds the Debian package from a finished build, unpacks it into a
# temporary folder and checks what it holds: its dependencies, the desktop
# entry, metadata and icons, and that the program there starts and carries
# its icon and version resource.
# Usage: check_deb.sh BUILD_DIR CHECK_PROGRAM_RESOURCES
set -euo pipefail

build=$1
checker=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check_deb: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
deb=$(echo "$work"/tinra_*.deb)
[ -f "$deb" ] || fail "no package was made"

depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-ipafont-gothic fonts-ipafont-mincho; do
  grep -q "\b$need\b" <<<"$depends" || fail "Depends lacks $need: $depends"
done

dpkg-deb -x "$deb" "$work/root"
usr=$work/root/usr
id=org.tintara.Tintara
[ -x "$usr/bin/tinra" ] || fail "no program in /usr/bin"
desktop-file-validate "$usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" >/dev/null
for size in 16 32 48 64 128 256; do
  [ -f "$usr/share/icons/hicolor/${size}x$size/apps/$id.png" ] || fail "no ${size}px icon"
done

"$checker" "$usr/bin/tinra"

# The program runs until it is stopped: it started and kept its window up.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$usr/bin/tinra" 2>"$work/stderr" || status=$?
[ "$status" -eq 124 ] || fail "the program ended by itself with status $status: $(cat "$work/stderr")"
echo "check_deb: $(basename "$deb") is complete and its program starts"
