#!/usr/bin/env bash
# Measures the web build (bench/web/page-bench.mjs) on a static server of loopback: bytes, first frame,
# frames a second, memory after ten levels; and, in the same run, the desktop game on the same level at the
# same size under Xvfb, and its memory after the same ten levels. Both sides get the same two cores.
# Run tools/build-web.sh first, and build the native tools:
#
#   cmake --build --preset release --target thaw-sim thaw-levels thaw_render_bench
#   tools/bench-web.sh [--parts] [NATIVE_BUILD]      (build/release unless given)
#
# --parts measures only where the page's frame goes (bench/web/frame-parts.mjs), on the same cores.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site=$root/build/web/site
parts=false
if [ "${1:-}" = --parts ]; then
  parts=true
  shift
fi
native=$(cd "${1:-$root/build/release}" && pwd)
[ -f "$site/index.html" ] || { echo "bench-web: build the site first: tools/build-web.sh" >&2; exit 2; }
for tool in src/app/thaw-levels src/app/thaw-sim bench/thaw_render_bench; do
  [ -x "$native/$tool" ] || { echo "bench-web: $native/$tool is missing: build it first" >&2; exit 2; }
done
cores=0,1
work=$(mktemp -d /tmp/thaw-bench-web.XXXXXX)
server=
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2> /dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The level with the most zeros (the last of them on a tie), from validate's table; validate's verdict on
# the levels is not this script's business.
# Only the levels' table counts, not the gates' after it.
busiest=$({ "$native/src/app/thaw-levels" validate 2> /dev/null || true; } |
  awk -F'|' '/^\| Gate / { exit }
             /^\| Level[0-9]+ \| [0-9]+ \|/ { n = $3 + 0; if (n >= most) { most = n; level = $2 } }
             END { gsub(/[^0-9]/, "", level); print level + 0 " " most }')
read -r level zeros <<< "$busiest"
echo "the level with the most zeros: level $level, $zeros zeros"
serve() {
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" > /dev/null 2>&1 &
  server=$!
  for _ in $(seq 100); do curl -sf "http://127.0.0.1:$port/" > /dev/null && break; sleep 0.1; done
}
if $parts; then
  serve
  taskset -c "$cores" node "$root/bench/web/frame-parts.mjs" "http://127.0.0.1:$port/" "$level"
  exit
fi
"$root/tools/best-plays.py" "$native/src/app/thaw-levels" 10 strokes > "$work/plays.json"
"$root/tools/best-plays.py" "$native/src/app/thaw-levels" 10 scenario > "$work/ten.json"

echo "== the page (chromium, SwiftShader, cores $cores)"
serve
# The browser, its workers and the driver share the two cores.
taskset -c "$cores" node "$root/bench/web/page-bench.mjs" "http://127.0.0.1:$port/" "$site" "$work/plays.json" "$level"

echo "== the desktop game (Xvfb, Mesa's llvmpipe with two threads, cores $cores)"
desktop() { LP_NUM_THREADS=2 taskset -c "$cores" xvfb-run -a -s "-screen 0 720x1280x24" "$@"; }
desktop "$native/bench/thaw_render_bench" --level "$level" --frames 300 | sed 's/^/desktop: /'
desktop /usr/bin/time -v "$native/src/app/thaw-sim" --render "$work/pictures" --size 720x1280 "$work/ten.json" \
  > /dev/null 2> "$work/ten.time"
echo "desktop: peak memory after 10 levels (thaw-sim --render, 720 x 1280):" \
  "$(awk '/Maximum resident/ { printf "%.1f MB", $6 / 1024 }' "$work/ten.time")"
