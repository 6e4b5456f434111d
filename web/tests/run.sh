#!/usr/bin/env bash
# The web build's tests: the headless core under node against the native simulator, then the page in
# Debian's chromium (headless, SwiftShader) on a static host and served by thaw-backend serve --web, on
# free ports of loopback. Needs tools/build-web.sh and the native build first.
#
#   web/tests/run.sh [NATIVE_BUILD]      (build/debug unless given)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=$(cd "${1:-$root/build/debug}" && pwd)
site=$root/build/web/site
[ -f "$site/index.html" ] || { echo "web tests: $site is missing: tools/build-web.sh" >&2; exit 2; }
backend=$native/backend/server/thaw-backend
[ -x "$backend" ] || { echo "web tests: $backend is missing" >&2; exit 2; }

"$root/web/tests/node-scenarios.sh" "$native" "$root/build/web"

work=$(mktemp -d)
server_pid=
cleanup() {
  # The static host ends by this signal; its status is not the tests' (and set -e would take it as theirs).
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2> /dev/null || true
    wait "$server_pid" 2> /dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
# A static host of the site, with no game server behind it: there the page plays on its own backend.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" > "$work/static.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do curl -sf "http://127.0.0.1:$port/" > /dev/null && break; sleep 0.1; done
cd "$root/web"
# The server tests start thaw-backend serve themselves, to stop it and start it again.
THAW_SITE_URL="http://127.0.0.1:$port/" THAW_BACKEND="$backend" THAW_SITE="$site" THAW_NATIVE="$native" \
  THAW_NODE_SIM="$root/build/web/src/app/thaw-sim.js" node --test tests/
