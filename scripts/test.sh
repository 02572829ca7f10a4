#!/usr/bin/env bash
# Builds everything and runs all tests. Usage: scripts/test.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD="${1:-build}"
JOBS="$(nproc)"
EXTRA=()
# PX_STRIP_EXE=1 links the programs without debug info (the objects keep it): a third of the disk.
if [ "${PX_STRIP_EXE:-0}" = 1 ]; then EXTRA=(-DCMAKE_EXE_LINKER_FLAGS=-Wl,--strip-debug); fi
# PX_TEST_TODAY=yyyy-MM-dd runs the tests on that day, with the sample database made for it.
cmake -S . -B "$BUILD" -G Ninja -DPX_WERROR=ON "-DPX_TEST_TODAY=${PX_TEST_TODAY:-}" "${EXTRA[@]}" >/dev/null
cmake --build "$BUILD" -j "$JOBS"
cd "$BUILD"
ctest --output-on-failure -j "$JOBS" --timeout 300
