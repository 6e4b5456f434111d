#!/usr/bin/env bash
# Load through nginx on one, two and three thaw-backend servers sharing one PostgreSQL database (durable
# commits), beside nginx serving a small static file, and a table of the figures in Markdown.
#   tools/bench-cluster.sh [--duration SECONDS] [--connections N] [--threads N] [--most-servers N]
# The set-up is tools/backend-cluster.sh's; the loads are tools/bench-backend.sh's wrk scripts.
set -euo pipefail
cd "$(dirname "$0")/.."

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

load() {  # load NAME URL SCRIPT [ARGS...]: one wrk run, its figures as "NAME rps p50 p99 errors"
  local name=$1 url=$2 script=$3
  shift 3
  local line
  line=$(wrk -t "$threads" -c "$connections" -d "${duration}s" --latency -s "bench/backend/$script" "$url" -- "$@" |
    grep '^RESULT')
  echo "$name $(sed -E 's/.*rps=([0-9.]+) p50_ms=([0-9.]+) p99_ms=([0-9.]+) errors=([0-9]+).*/\1 \2 \3 \4/' <<<"$line")"
}

started=$(date -u '+%F %H:%M UTC')
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# nginx alone, serving a file the size of a small reply: the ceiling of HTTP on this machine.
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
mkdir -p "$work/static/www"
chmod 755 "$work" "$work/static" "$work/static/www"
printf '{"code":"CO","balance":1234,"balanceChange":1}\n' >"$work/static/www/reply.json"
cat >"$work/static/nginx.conf" <<CONF
daemon off;
worker_processes auto;
pid $work/static/nginx.pid;
error_log $work/static/error.log;
events { worker_connections 4096; }
http {
  access_log off;
  client_body_temp_path $work/static; proxy_temp_path $work/static; fastcgi_temp_path $work/static;
  uwsgi_temp_path $work/static; scgi_temp_path $work/static;
  server { listen 127.0.0.1:$port; root $work/static/www; }
}
CONF
nginx -c "$work/static/nginx.conf" &
nginx_pid=$!
for _ in $(seq 50); do curl -sf "http://127.0.0.1:$port/reply.json" >/dev/null && break; sleep 0.1; done
results=("$(load "nginx-static" "http://127.0.0.1:$port/reply.json" static_file.lua)")
kill "$nginx_pid"
nginx_pid=""

# One durable database for every run; each run starts its servers afresh on it.
THAW_POSTGRES_DURABLE=1 ./tools/postgres-test-cluster.sh start "$work/pg"
database=$(cat "$work/pg/conninfo")
for servers in $(seq "$most"); do
  ./tools/backend-cluster.sh start "$work/cluster" --servers "$servers" --port 0 --postgres "$database" >/dev/null
  url=$(cat "$work/cluster/url")
  tickets=()
  for i in $(seq 0 $((players - 1))); do
    tickets+=("$(curl -sf -X POST "$url/v1/login/custom-id" -H 'Content-Type: application/json' \
      -d "{\"customId\":\"known-$i\",\"createAccount\":true}" | grep -o '"sessionTicket":"[^"]*"' | cut -d'"' -f4)")
  done
  joined=$(IFS=,; echo "${tickets[*]}")
  results+=("$(load "$servers:login-new" "$url" login_new.lua)")
  results+=("$(load "$servers:login-known" "$url" login_known.lua "$players")")
  results+=("$(load "$servers:data-update" "$url" data_update.lua "$joined")")
  results+=("$(load "$servers:currency-add" "$url" currency_add.lua "$joined")")
  ./tools/backend-cluster.sh stop "$work/cluster"
done

nginx_rps=$(awk '{print $2}' <<<"${results[0]}")
echo
echo "wrk -t $threads -c $connections -d ${duration}s through nginx on loopback; PostgreSQL durable;"
echo "$(nproc) cores; $started to $(date -u '+%H:%M UTC');"
echo "load average $load_before before, $(cut -d' ' -f1-3 /proc/loadavg) after"
echo
echo "| Servers:load | Requests/s | p50 ms | p99 ms | Errors | Share of nginx |"
echo "|---|---:|---:|---:|---:|---:|"
for row in "${results[@]}"; do
  read -r name rps p50 p99 errors <<<"$row"
  printf '| %s | %.0f | %s | %s | %s | %.2f |\n' "$name" "$rps" "$p50" "$p99" "$errors" \
    "$(awk -v a="$rps" -v b="$nginx_rps" 'BEGIN { print a / b }')"
done
