#!/usr/bin/env bash
# Installs what is missing, builds the sanitized debug build from scratch and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake --preset debug
cmake --build --preset debug -j "$(nproc)"
# The backend's tests run once more on PostgreSQL: ctest starts a throw-away cluster for them first
# (tools/postgres-test-cluster.sh, as an unprivileged user) and stops it last.
ctest --preset debug
