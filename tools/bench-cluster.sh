#!/usr/bin/env bash
# Load through nginx on one, two and three thaw-backend servers sharing one PostgreSQL database (durable
# commits), beside nginx serving a small static file, and a table of the figures in Markdown.
#   tools/bench-cluster.sh [--duration SECONDS] [--connections N] [--threads N] [--most-servers N]
# The set-up is tools/backend-cluster.sh's; the loads are tools/bench-backend.sh's wrk scripts.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/bench-load.sh
. tools/bench-load.sh

duration=10 connections=128 threads=4 players=64 most=3
while [ $# -gt 0 ]; do
  case "$1" in
    --duration) duration=$2; shift 2 ;;
    --connections) connections=$2; shift 2 ;;
    --threads) threads=$2; shift 2 ;;
    --most-servers) most=$2; shift 2 ;;
    *) echo "usage: $0 [--duration SECONDS] [--connections N] [--threads N] [--most-servers N]" >&2; exit 2 ;;
  esac
done

./tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${THAW_BUILD_JOBS:-$(nproc)}" --target thaw-backend >/dev/null

work=$(mktemp -d /tmp/thaw-bench-cluster.XXXXXX)
nginx_pid=""
cleanup() {
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null || true
  ./tools/backend-cluster.sh stop "$work/cluster" || true
  [ -f "$work/pg/cluster" ] && ./tools/postgres-test-cluster.sh stop "$work/pg"
  rm -rf "$work"
}
trap cleanup EXIT

started=$(date -u '+%F %H:%M UTC')
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# nginx alone, serving a file the size of a small reply: the ceiling of HTTP on this machine.
start_static_nginx "$work/static" 4096
nginx_pid=$static_nginx_pid
results=("$(load "nginx-static" "$static_url" static_file.lua)")
kill "$nginx_pid"
nginx_pid=""

# One durable database for every run; each run starts its servers afresh on it.
THAW_POSTGRES_DURABLE=1 ./tools/postgres-test-cluster.sh start "$work/pg"
database=$(cat "$work/pg/conninfo")
for servers in $(seq "$most"); do
  ./tools/backend-cluster.sh start "$work/cluster" --servers "$servers" --port 0 --postgres "$database" >/dev/null
  url=$(cat "$work/cluster/url")
  joined=$(known_player_tickets "$url" "$players")
  results+=("$(load "$servers:login-new" "$url" login_new.lua)")
  results+=("$(load "$servers:login-known" "$url" login_known.lua "$players")")
  results+=("$(load "$servers:data-update" "$url" data_update.lua "$joined")")
  results+=("$(load "$servers:currency-add" "$url" currency_add.lua "$joined")")
  ./tools/backend-cluster.sh stop "$work/cluster"
done

echo
echo "wrk -t $threads -c $connections -d ${duration}s through nginx on loopback; PostgreSQL durable;"
echo "$(nproc) cores; $started to $(date -u '+%H:%M UTC');"
echo "load average $load_before before, $(cut -d' ' -f1-3 /proc/loadavg) after"
echo
print_figures Servers:load "${results[@]}"
