#!/usr/bin/env bash
# Load on thaw-backend over loopback with wrk, beside nginx serving a small static file (the most HTTP
# does on this machine), and a table of the figures in Markdown.
#   tools/bench-backend.sh [--store sqlite|postgres|both] [--duration SECONDS] [--connections N] [--threads N]
# Builds the release thaw-backend (THAW_BACKEND=PROGRAM takes that one instead); PostgreSQL runs in a
# throw-away cluster with its durable defaults.
set -euo pipefail
cd "$(dirname "$0")/.."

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

load() {  # load NAME URL SCRIPT [ARGS...]: one wrk run, its figures as "NAME rps p50 p99 errors"
  local name=$1 url=$2 script=$3
  shift 3
  local line
  line=$(wrk -t "$threads" -c "$connections" -d "${duration}s" --latency -s "bench/backend/$script" "$url" -- "$@" |
    grep '^RESULT')
  echo "$name $(sed -E 's/.*rps=([0-9.]+) p50_ms=([0-9.]+) p99_ms=([0-9.]+) errors=([0-9]+).*/\1 \2 \3 \4/' <<<"$line")"
}

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

# The machine may be shared: the figures carry when they were taken and the load around them.
started=$(date -u '+%F %H:%M UTC')
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# nginx on loopback, with a file the size of a small reply.
port=$(free_port)
mkdir -p "$work/nginx/www"
chmod 755 "$work" "$work/nginx" "$work/nginx/www"  # nginx's workers run as another user
printf '{"code":"CO","balance":1234,"balanceChange":1}\n' >"$work/nginx/www/reply.json"
cat >"$work/nginx/nginx.conf" <<CONF
daemon off;
worker_processes auto;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 1024; }
http {
  access_log off;
  client_body_temp_path $work/nginx; proxy_temp_path $work/nginx; fastcgi_temp_path $work/nginx;
  uwsgi_temp_path $work/nginx; scgi_temp_path $work/nginx;
  server { listen 127.0.0.1:$port; root $work/nginx/www; }
}
CONF
nginx -c "$work/nginx/nginx.conf" &
pids+=($!)
for _ in $(seq 50); do curl -sf "http://127.0.0.1:$port/reply.json" >/dev/null && break; sleep 0.1; done
results=("$(load nginx "http://127.0.0.1:$port/reply.json" static_file.lua)")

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
  tickets=()
  for i in $(seq 0 $((players - 1))); do
    tickets+=("$(curl -sf -X POST "$url/v1/login/custom-id" -H 'Content-Type: application/json' \
      -d "{\"customId\":\"known-$i\",\"createAccount\":true}" | grep -o '"sessionTicket":"[^"]*"' | cut -d'"' -f4)")
  done
  joined=$(IFS=,; echo "${tickets[*]}")
  results+=("$(load "$store:login-new" "$url" login_new.lua)")
  results+=("$(load "$store:login-known" "$url" login_known.lua "$players")")
  results+=("$(load "$store:data-update" "$url" data_update.lua "$joined")")
  results+=("$(load "$store:currency-add" "$url" currency_add.lua "$joined")")
  kill "${pids[-1]}"
done

nginx_rps=$(awk '{print $2}' <<<"${results[0]}")
echo
echo "wrk -t $threads -c $connections -d ${duration}s on loopback; server threads ${THAW_BACKEND_THREADS:-default};"
echo "PostgreSQL connections ${THAW_BACKEND_POSTGRES_CONNECTIONS:-$connections};"
echo "$(nproc) cores; $started to $(date -u '+%H:%M UTC');"
echo "load average $load_before before, $(cut -d' ' -f1-3 /proc/loadavg) after"
echo
echo "| Load | Requests/s | p50 ms | p99 ms | Errors | Share of nginx |"
echo "|---|---:|---:|---:|---:|---:|"
for row in "${results[@]}"; do
  read -r name rps p50 p99 errors <<<"$row"
  printf '| %s | %.0f | %s | %s | %s | %.2f |\n' "$name" "$rps" "$p50" "$p99" "$errors" \
    "$(awk -v a="$rps" -v b="$nginx_rps" 'BEGIN { print a / b }')"
done
