#!/usr/bin/env bash
# Load on thaw-backend over loopback with wrk, beside nginx serving a small static file (the most HTTP
# does on this machine), and a table of the figures in Markdown.
#   tools/bench-backend.sh [--store sqlite|postgres|both] [--duration SECONDS] [--connections N] [--threads N]
# Builds the release thaw-backend (THAW_BACKEND=PROGRAM takes that one instead); PostgreSQL runs in a
# throw-away cluster with its durable defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/bench-load.sh
. tools/bench-load.sh

stores=(sqlite postgres) duration=10 connections=32 threads=4 players=64
while [ $# -gt 0 ]; do
  case "$1" in
    --store) [ "$2" = both ] && stores=(sqlite postgres) || stores=("$2"); shift 2 ;;
    --duration) duration=$2; shift 2 ;;
    --connections) connections=$2; shift 2 ;;
    --threads) threads=$2; shift 2 ;;
    *) echo "usage: $0 [--store sqlite|postgres|both] [--duration SECONDS] [--connections N] [--threads N]" >&2; exit 2 ;;
  esac
done

./tools/install-deps.sh
if [ -n "${THAW_BACKEND:-}" ]; then
  # A thaw-backend of one's own, built elsewhere (the docs test gives the debug build's): nothing is built.
  backend=$THAW_BACKEND
else
  # The machine may be shared: THAW_BUILD_JOBS builds with fewer cores than all of them.
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  ./tools/configure.sh release "${launcher[@]}" >/dev/null
  cmake --build --preset release -j "${THAW_BUILD_JOBS:-$(nproc)}" --target thaw-backend >/dev/null
  backend=build/release/backend/server/thaw-backend
fi

work=$(mktemp -d /tmp/thaw-bench.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -f "$work/pg/cluster" ] && THAW_POSTGRES_DURABLE=1 ./tools/postgres-test-cluster.sh stop "$work/pg"
  rm -rf "$work"
}
trap cleanup EXIT

# The machine may be shared: the figures carry when they were taken and the load around them.
started=$(date -u '+%F %H:%M UTC')
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

start_static_nginx "$work/nginx" 1024
pids+=("$static_nginx_pid")
results=("$(load nginx "$static_url" static_file.lua)")

for store in "${stores[@]}"; do
  options=(--store "$store" --data "$work/$store" --port 0)
  if [ "$store" = postgres ]; then
    THAW_POSTGRES_DURABLE=1 ./tools/postgres-test-cluster.sh start "$work/pg"
    options+=(--postgres "$(cat "$work/pg/conninfo")")
  fi
  # The server's own default of serving threads (one a core, 4 to 16) runs the calls unless
  # THAW_BACKEND_THREADS says otherwise; connections hold no thread. PostgreSQL gets a connection for every wrk connection,
  # as the runs before the two were apart.
  THAW_BACKEND_POSTGRES_CONNECTIONS=${THAW_BACKEND_POSTGRES_CONNECTIONS:-$connections} \
    "$backend" serve "${options[@]}" >"$work/$store.out" 2>"$work/$store.log" &
  pids+=($!)
  url=""
  for _ in $(seq 100); do
    url=$(grep -o 'http://[0-9.:]*' "$work/$store.out" 2>/dev/null | head -n 1) && [ -n "$url" ] && break
    sleep 0.1
  done
  [ -n "$url" ] || { cat "$work/$store.log" >&2; exit 1; }
  joined=$(known_player_tickets "$url" "$players")
  results+=("$(load "$store:login-new" "$url" login_new.lua)")
  results+=("$(load "$store:login-known" "$url" login_known.lua "$players")")
  results+=("$(load "$store:data-update" "$url" data_update.lua "$joined")")
  results+=("$(load "$store:currency-add" "$url" currency_add.lua "$joined")")
  kill "${pids[-1]}"
done

echo
echo "wrk -t $threads -c $connections -d ${duration}s on loopback; server threads ${THAW_BACKEND_THREADS:-default};"
echo "PostgreSQL connections ${THAW_BACKEND_POSTGRES_CONNECTIONS:-$connections};"
echo "$(nproc) cores; $started to $(date -u '+%H:%M UTC');"
echo "load average $load_before before, $(cut -d' ' -f1-3 /proc/loadavg) after"
echo
print_figures Load "${results[@]}"
