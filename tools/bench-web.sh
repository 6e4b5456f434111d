#!/usr/bin/env bash
# Measures the web build (bench/web/page-bench.mjs) on a static server of loopback: bytes, first frame,
# frames a second, memory. Run tools/build-web.sh first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site=$root/build/web/site
[ -f "$site/index.html" ] || { echo "bench-web: build the site first: tools/build-web.sh" >&2; exit 2; }
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" > /dev/null 2>&1 &
server=$!
trap 'kill $server' EXIT
for _ in $(seq 100); do curl -sf "http://127.0.0.1:$port/" > /dev/null && break; sleep 0.1; done
# Two cores for the browser, its workers and the driver alike.
taskset -c 0,1 node "$root/bench/web/page-bench.mjs" "http://127.0.0.1:$port/" "$site"
