#!/usr/bin/env bash
# The web build's tests: the headless core under node against the native simulator, then the page in
# Debian's chromium (headless, SwiftShader), served by thaw-backend serve --web on a free port of
# loopback. Needs tools/build-web.sh and the native build first.
#
#   web/tests/run.sh [NATIVE_BUILD]      (build/debug unless given)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=${1:-$root/build/debug}
site=$root/build/web/site
[ -f "$site/index.html" ] || { echo "web tests: $site is missing: tools/build-web.sh" >&2; exit 2; }
backend=$native/backend/server/thaw-backend
[ -x "$backend" ] || { echo "web tests: $backend is missing" >&2; exit 2; }

"$root/web/tests/node-scenarios.sh" "$native" "$root/build/web"

work=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2> /dev/null && wait "$server_pid" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
if "$backend" serve --help 2>&1 | grep -q -- '--web'; then
  "$backend" serve --port 0 --data "$work/backend" --assets "$root/assets" --web "$site" > "$work/server.log" 2>&1 &
  server_pid=$!
  for _ in $(seq 100); do
    url=$(grep -o 'http://[0-9.]*:[0-9]*' "$work/server.log" | head -n 1 || true)
    [ -n "$url" ] && break
    sleep 0.1
  done
else
  # Until the backend serves sites (serve --web), a static server of Python's stands in.
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" > "$work/server.log" 2>&1 &
  server_pid=$!
  url=http://127.0.0.1:$port
  for _ in $(seq 100); do curl -sf "$url/" > /dev/null && break; sleep 0.1; done
fi
[ -n "${url:-}" ] || { echo "web tests: the server did not start:" >&2; cat "$work/server.log" >&2; exit 1; }
cd "$root/web"
THAW_SITE_URL="$url/" node --test tests/
