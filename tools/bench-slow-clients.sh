#!/usr/bin/env bash
# thaw-backend under slow and idle clients: trickling requests and idle connections held while a probe
# calls the API, with the probe's latency before and under the load (bench/backend/slow_clients.py).
#   tools/bench-slow-clients.sh [--tricklers N] [--idle N] [--seconds S] [--baseline S] [--backend PATH]
# Builds the release thaw-backend unless --backend names another; the store is SQLite in a temporary
# folder. THAW_BUILD_JOBS sets the build's parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

backend="" script_options=()
while [ $# -gt 0 ]; do
  case "$1" in
    --backend) backend=$2; shift 2 ;;
    --tricklers | --idle | --seconds | --baseline) script_options+=("$1" "$2"); shift 2 ;;
    *) echo "usage: $0 [--tricklers N] [--idle N] [--seconds S] [--baseline S] [--backend PATH]" >&2; exit 2 ;;
  esac
done

if [ -z "$backend" ]; then
  ./tools/install-deps.sh
  cmake --preset release >/dev/null
  cmake --build --preset release -j "${THAW_BUILD_JOBS:-$(nproc)}" --target thaw-backend >/dev/null
  backend=build/release/backend/server/thaw-backend
fi

work=$(mktemp -d /tmp/thaw-slow-clients.XXXXXX)
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The clients need a descriptor each, and so does the server for every one it holds.
ulimit -n "$(ulimit -Hn)"
"$backend" serve --port 0 --data "$work/data" >"$work/out" 2>"$work/log" &
server=$!
url=""
for _ in $(seq 100); do
  url=$(grep -o 'http://[0-9.:]*' "$work/out" 2>/dev/null | head -n 1) && [ -n "$url" ] && break
  sleep 0.1
done
[ -n "$url" ] || { cat "$work/log" >&2; exit 1; }

# What the held connections cost the server: its resident memory and threads, at their most.
rss_before=$(awk '/VmRSS/ {print $2}' "/proc/$server/status")
( most=0 threads=0
  while kill -0 "$server" 2>/dev/null; do
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$server/status" 2>/dev/null || echo 0)
    count=$(awk '/Threads/ {print $2}' "/proc/$server/status" 2>/dev/null || echo 0)
    [ "${rss:-0}" -gt "$most" ] && most=$rss
    [ "${count:-0}" -gt "$threads" ] && threads=$count
    echo "$most $threads" >"$work/most"
    sleep 0.5
  done ) &
sampler=$!

echo "$(date -u '+%F %H:%M UTC'); $(nproc) cores; load average $(cut -d' ' -f1-3 /proc/loadavg) before"
python3 bench/backend/slow_clients.py "$url" "${script_options[@]}"
echo "load average $(cut -d' ' -f1-3 /proc/loadavg) after"
kill "$sampler" 2>/dev/null || true
read -r rss_most threads_most <"$work/most"
echo "server: $((rss_before / 1024)) MiB resident before the clients, $((rss_most / 1024)) MiB at most, $threads_most threads at most"
