#!/usr/bin/env bash
# Builds Brakko (release) and starts it. Arguments go to the game, e.g. --headless --frames 600.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release --target brakko
exec "$root/build/release/app/brakko" "$@"
