#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSALON_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target salon
exec ./build/salon "$@"
