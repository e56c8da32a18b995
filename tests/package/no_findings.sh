#!/usr/bin/env bash
# Runs a validator and fails on any finding it prints, even one it ranks too
# low to fail by itself (appstreamcli's pedantic hints end with status 0).
# The only output allowed is appstreamcli's line saying it found nothing
# (its mark is "✔" in a UTF-8 locale, "?" in the C locale).
# Usage: no_findings.sh VALIDATOR ARGS...
set -uo pipefail

output=$("$@" 2>&1)
status=$?
findings=$(grep -v -x -E -e '' -e '[^ ]* ?Validation was successful\.' <<<"$output")
if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
  echo "$* (status $status):"
  echo "$output"
  exit 1
fi
echo "no findings: $*"
