#!/bin/sh
# Runs a benchmark whose aims are all set below its figures: it must end with the exit code of a
# missed aim (2, testsupport/BenchZiel.h), neither 0 nor that of a wrong result.
# Usage: aim_missed.sh <benchmark> [arguments...]
"$@"
rc=$?
if [ "$rc" -ne 2 ]; then
  echo "exit code $rc, not 2: a missed aim was not reported" >&2
  exit 1
fi
exit 0
