#!/usr/bin/env bash
# Installs what is missing, builds the sanitized debug build from scratch and runs every test, then builds
# the fuzz targets with clang and gives each a short search.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
# THAW_BUILD_JOBS: how many cores the builds take (all unless given).
./tools/configure.sh debug
cmake --build --preset debug -j "${THAW_BUILD_JOBS:-$(nproc)}"
# The backend's tests run once more on PostgreSQL: ctest starts a throw-away cluster for them first
# (tools/postgres-test-cluster.sh, as an unprivileged user) and stops it last.
ctest --preset debug
# The web build: its headless core under node against the native simulator, and the page in chromium.
./tools/build-web.sh
./web/tests/run.sh build/debug
./tools/configure.sh fuzz -DTHAW_FUZZ_SECONDS=10
cmake --build --preset fuzz -j "${THAW_BUILD_JOBS:-$(nproc)}"
ctest --preset fuzz
