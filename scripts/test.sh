#!/usr/bin/env bash
# Builds Brakko with its tests (debug) and runs every test through CTest.
# The sanitizer build (cmake --preset sanitize, clang) and the fuzz targets (scripts/fuzz.sh)
# are run by hand: the sanitized suite passes and takes 6 minutes on 2 cores, but its build's
# time on 2 cores is not measured yet, so CI does not take it on.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cd "$root"
cmake --preset debug >/dev/null
cmake --build --preset debug
ctest --preset debug -j "$(nproc)"
