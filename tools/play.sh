#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it with the embedded backend.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target thaw
exec ./build/release/src/app/thaw "$@"
