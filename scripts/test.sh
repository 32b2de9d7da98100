#!/usr/bin/env bash
# Builds Brakko with its tests and runs them:
#   1. the whole suite on a Debug build with the address and undefined-behaviour sanitizers
#      (the sanitize preset): a memory error or undefined behaviour fails its test;
#   2. the allocation-counting and benchmark-sized tests again on the optimised build (the
#      release preset), so a test that passes only in Debug is caught;
#   3. each fuzz target briefly, when clang's libFuzzer is installed (the fuzz preset).
# BRAKKO_TEST_JOBS sets the parallel jobs (default: the number of processors).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cd "$root"
jobs="${BRAKKO_TEST_JOBS:-$(nproc)}"

step() { printf '\n=== %s (%s)\n' "$1" "$(date +%T)"; }

step "sanitized build"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
step "the whole suite under the sanitizers"
ctest --preset sanitize -j "$jobs"

step "optimised build of the allocation and benchmark-sized tests"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target brakko_release_subset
step "allocation and benchmark-sized tests, optimised"
ctest --preset release-subset -j "$jobs"

if "$root/scripts/fuzz.sh" --available; then
  step "fuzz targets, briefly"
  "$root/scripts/fuzz.sh" --seconds "${BRAKKO_FUZZ_SECONDS:-20}" --jobs "$jobs"
fi
step "done"
