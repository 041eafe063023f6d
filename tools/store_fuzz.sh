#!/usr/bin/env bash
# Store fuzzing under AddressSanitizer and UndefinedBehaviorSanitizer: builds the sanitizer build
# (build-sanitize/) and starts the game on RUNS mutated stores from SEED on, a few seconds each.
#   tools/store_fuzz.sh [RUNS] [SEED]      (default 2000 runs from seed 1)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-2000}"
seed="${2:-1}"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSALON_SANITIZE=ON -DSALON_BUILD_BENCH=OFF >/dev/null
cmake --build build-sanitize -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))" --target salon_tests
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS=suppressions="$PWD/.ci/lsan.supp" \
  SALON_FUZZ_RUNS="$runs" SALON_FUZZ_SEED="$seed" build-sanitize/tests/salon_tests --gtest_filter='StoreFuzz.*'
