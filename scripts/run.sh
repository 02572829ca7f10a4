#!/usr/bin/env bash
# Builds and starts the program. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target pennox
exec build/bin/pennox "$@"
