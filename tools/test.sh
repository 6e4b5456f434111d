#!/usr/bin/env bash
# Installs what is missing, builds the sanitized debug build from scratch and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake --preset debug
cmake --build --preset debug -j "$(nproc)"
ctest --preset debug
