#!/usr/bin/env bash
# Builds everything and runs all tests. Usage: scripts/test.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD="${1:-build}"
JOBS="$(nproc)"
cmake -S . -B "$BUILD" -G Ninja -DPX_WERROR=ON >/dev/null
cmake --build "$BUILD" -j "$JOBS"
cd "$BUILD"
ctest --output-on-failure -j "$JOBS" --timeout 300
