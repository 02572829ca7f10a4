#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs all tests.
# Usage: scripts/test-sanitize.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build-asan}"
JOBS="${PX_JOBS:-$(nproc)}"
# Unoptimised with assertions on: the sanitizers see the code as written, Qt checks its containers'
# indexes, and the build takes less than half the time of an optimised one.
# Line tables only: the reports keep file and line, and the test programs stay a tenth of the size.
# The test programs are linked as fixed-address programs: the checks' data is pointers, and a
# position-independent program carries a relocation for each one, a third of its 600 MB.
cmake -S . -B "$BUILD" -G Ninja -DPX_SANITIZE=ON -DPX_WERROR=ON -DCMAKE_BUILD_TYPE=Debug "-DPX_TEST_TODAY=${PX_TEST_TODAY:-}" \
  "-DCMAKE_CXX_FLAGS_DEBUG=-g1" "-DCMAKE_C_FLAGS_DEBUG=-g1" "-DCMAKE_EXE_LINKER_FLAGS=-no-pie" >/dev/null
cmake --build "$BUILD" -j "$JOBS"
source scripts/sanitize-env.sh
cd "$BUILD"
# Only what failed and the summary: the passing tests were listed by the plain run already.
LOG="$(mktemp)"
trap 'rm -f "$LOG"' EXIT
set +e
ctest --output-on-failure -j "$JOBS" --timeout 600 2>&1 | tee "$LOG" | grep -vE '^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed '
rc=${PIPESTATUS[0]}
set -e
# LeakSanitizer's own tracer can crash while a program's threads end under a full machine ("Tracer caught signal",
# "LeakSanitizer has encountered a fatal error"): no finding, and no leak check either. Then what failed runs once
# more, one test at a time; a real finding fails again.
if [ "$rc" -ne 0 ] && grep -q 'LeakSanitizer has encountered a fatal error' "$LOG"; then
  echo "LeakSanitizer's tracer crashed; the failed tests run again, one at a time:"
  rc=0
  ctest --rerun-failed --output-on-failure -j 1 --timeout 600 || rc=$?
fi
exit "$rc"
