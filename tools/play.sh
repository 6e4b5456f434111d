#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it with the embedded backend.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
# THAW_BUILD_JOBS: how many cores the build takes (all unless given).
./tools/configure.sh release >/dev/null
cmake --build --preset release -j "${THAW_BUILD_JOBS:-$(nproc)}" --target thaw
exec ./build/release/src/app/thaw "$@"
