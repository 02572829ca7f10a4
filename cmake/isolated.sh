#!/bin/sh
# Runs a test command in a home of its own: HOME and PENNOX_HOME in a new temporary folder, removed
# afterwards, and the tests' day (first argument: the build's sample-date file) as PENNOX_TODAY.
# Usage: isolated.sh <sample-date file> <command> [arguments...]
datefile="$1"
shift
dir="$(mktemp -d)" || exit 1
mkdir -p "$dir/home" "$dir/pennox"
HOME="$dir/home"
PENNOX_HOME="$dir/pennox"
export HOME PENNOX_HOME
if [ -z "${PENNOX_TODAY:-}" ] && [ -f "$datefile" ]; then
  PENNOX_TODAY="$(cat "$datefile")"
  export PENNOX_TODAY
fi
"$@"
rc=$?
rm -rf "$dir"
exit $rc
