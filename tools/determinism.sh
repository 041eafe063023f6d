#!/usr/bin/env bash
# Determinism: the same seed and input must give the same game, run after run. Runs the headless
# game three times on fresh saves with one seed and compares the state hash its summary prints, then
# runs the test that plays the scripted salon (customers and a walking player) and compares hashes.
#   tools/determinism.sh [SECONDS] [SEED]      (default 120 s, seed 7; needs a build in build/)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-120}"
seed="${2:-7}"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
hashes=()
for run in 1 2 3; do
  hash="$(build/salon --headless --seconds "$seconds" --seed "$seed" --prefs "$folder/run$run/preferences.sqlite" 2>/dev/null |
    sed -n 's/^state hash: //p')"
  hashes+=("$hash")
  echo "run $run: state hash $hash"
done
if [ -z "${hashes[0]}" ] || [ "${hashes[0]}" != "${hashes[1]}" ] || [ "${hashes[0]}" != "${hashes[2]}" ]; then
  echo "determinism: the runs ended on different states" >&2
  exit 1
fi
build/tests/app_tests --gtest_filter='Determinism.*' --gtest_brief=1
echo "determinism: every run ended on the same state"
