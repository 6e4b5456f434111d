#!/usr/bin/env bash
# Builds the web build and makes its static site in build/web/site: index.html, the game's .js, .wasm
# and packed assets (.data), the web app manifest with its icons, and the service worker. Any static host
# serves the folder as it is; tools/play-web.sh serves it with thaw-backend. Also builds the headless
# core for node (build/web/src/app/thaw-sim.js).
#
#   tools/build-web.sh        (THAW_BUILD_JOBS=N cores for the build; all unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs

# SQLite's source and the browser tests' driver, as the lock file pins them; no install scripts run (the
# driver never downloads a browser: the tests use Debian's chromium).
if ! cmp -s web/package-lock.json web/node_modules/.thaw-installed-lock 2>/dev/null; then
  (cd web && npm ci --ignore-scripts --no-audit --no-fund)
  cp web/package-lock.json web/node_modules/.thaw-installed-lock
fi
./tools/configure.sh web > /dev/null
cmake --build --preset web -j "${THAW_BUILD_JOBS:-$(nproc)}" --target thaw thaw-sim

site=build/web/site
rm -rf "$site"
mkdir -p "$site"
cp -r web/site/. "$site/"
cp build/web/src/app/thaw.js build/web/src/app/thaw.wasm build/web/src/app/thaw.data "$site/"
# The service worker's cache is named after the build, so a new build replaces the old files at once.
build=$(cat "$site/thaw.js" "$site/thaw.wasm" "$site/thaw.data" | sha256sum | cut -c1-16)
sed -i "s/@BUILD@/$build/" "$site/service-worker.js"
echo "build-web: the site is in $site ($(du -sh "$site" | cut -f1))"
