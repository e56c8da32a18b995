#!/usr/bin/env bash
# Builds the Debian package from a finished build, has lintian check it,
# unpacks it into a temporary folder and checks what it holds: its
# dependencies, the copyright and change log, the desktop entry, metadata and
# icons, and that the program there is stripped, starts and carries its icon
# and version resource.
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
for need in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins qt6-translations-l10n \
  fonts-ipafont-gothic fonts-ipafont-mincho; do
  grep -q "\b$need\b" <<<"$depends" || fail "Depends lacks $need: $depends"
done

# No errors and no warnings, except those the package overrides with a reason
# (packaging/lintian-overrides). Lintian merely frowns on running as root.
lintian --fail-on error,warning "$deb" 2> >(grep -v "running with root privileges" >&2) ||
  fail "lintian found faults in $(basename "$deb")"

dpkg-deb -x "$deb" "$work/root"
usr=$work/root/usr
id=org.tintara.tintara
[ -x "$usr/bin/tinra" ] || fail "no program in /usr/bin"
if readelf -S --wide "$usr/bin/tinra" | grep -Eq '\.(symtab|debug_[a-z]+)\b'; then
  fail "the program carries symbols or debug information"
fi

doc=$usr/share/doc/tinra
version=$(dpkg-deb -f "$deb" Version)
head -n 1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
grep -q '^License: Expat$' "$doc/copyright" || fail "the copyright file names no Expat (MIT) licence"
gzip -dc "$doc/changelog.Debian.gz" | head -n 1 | grep -q "^tinra ($version) " ||
  fail "changelog.Debian.gz does not start with version $version"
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
