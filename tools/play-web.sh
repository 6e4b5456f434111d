#!/usr/bin/env bash
# Builds the web build and serves it with thaw-backend on http://127.0.0.1:8080/ (the page and the game
# server's API from one origin). With --host 0.0.0.0, a phone on the same network plays at
# http://THIS-MACHINE:8080/. Other options go to thaw-backend serve (--port, --data, ...).
#
#   tools/play-web.sh [--host 0.0.0.0] [--port 8080] ...
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
./tools/build-web.sh
./tools/configure.sh release > /dev/null
cmake --build --preset release -j "${THAW_BUILD_JOBS:-$(nproc)}" --target thaw-backend
exec ./build/release/backend/server/thaw-backend serve --data build/web/play-data --assets assets \
  --web build/web/site "$@"
