#!/usr/bin/env bash
# Fails when a program or library the build made carries an empty entry in
# its RUNPATH or RPATH (a leading, trailing or doubled colon, or nothing but
# colons): the loader reads an empty entry as the working directory and looks
# for the libraries there. CMake's own probes (CMakeFiles) are not the build's.
# Usage: check_runpath.sh READELF BUILD_DIR
set -uo pipefail

readelf=$1
build=$2
checked=0
failed=0
while IFS= read -r -d '' file; do
  [ "$(head -c 4 "$file" | od -An -tx1 | tr -d ' \n')" = 7f454c46 ] || continue
  checked=$((checked + 1))
  while IFS= read -r path; do
    case ":$path:" in
      *::*)
        echo "$file: empty entry in [$path]"
        failed=1
        ;;
    esac
  done < <("$readelf" -d "$file" 2>/dev/null | sed -n -E 's/.*\((RUNPATH|RPATH)\).*\[(.*)\]$/\2/p')
done < <(find "$build" -path "$build/CMakeFiles" -prune -o -path '*/CMakeFiles/*' -prune -o -type f -print0)
echo "$checked ELF files checked"
[ "$checked" -gt 0 ] || { echo "no ELF file found under $build"; exit 1; }
exit $failed
