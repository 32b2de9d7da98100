#!/usr/bin/env bash
# Builds Brakko with its tests and runs them, in three stages:
#   sanitize  the whole suite under the address and undefined-behaviour sanitizers (clang),
#             allocation tests included (the counter uses the sanitizer's allocation hook);
#   release   the allocation-counting and whole-match tests on the optimised build (gcc), where
#             a test that passes only unoptimised is caught, and the memory soak;
#   fuzz      every libFuzzer target for a short run from its seed corpus.
# With no argument all three run (this is what CI runs); name stages to run only those, and
# `debug` for the whole suite on the plain debug build (quicker to build while working).
#   scripts/test.sh [sanitize] [release] [fuzz] [debug]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
stages=("$@")
if [ ${#stages[@]} -eq 0 ]; then
  stages=(sanitize release fuzz)
fi
for stage in "${stages[@]}"; do
  case "$stage" in
    sanitize | release | fuzz | debug) ;;
    *) echo "test.sh: unknown stage '$stage' (sanitize, release, fuzz, debug)" >&2; exit 2 ;;
  esac
done

"$root/scripts/install-deps.sh"
cd "$root"
jobs="$(nproc)"
for stage in "${stages[@]}"; do
  echo "== test.sh: $stage ($(date +%T))"
  case "$stage" in
    sanitize)
      cmake --preset sanitize >/dev/null
      cmake --build --preset sanitize -j "$jobs"
      ctest --preset sanitize -j "$jobs"
      ;;
    release)
      cmake --preset release >/dev/null
      cmake --build --preset release -j "$jobs" --target brakko_release_subset
      ctest --preset release-subset -j "$jobs"
      ;;
    fuzz)
      "$root/scripts/fuzz.sh" --seconds 20 --jobs "$jobs"
      ;;
    debug)
      cmake --preset debug >/dev/null
      cmake --build --preset debug -j "$jobs"
      ctest --preset debug -j "$jobs"
      ;;
  esac
done
echo "== test.sh: done ($(date +%T))"
