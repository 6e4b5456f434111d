# shellcheck shell=bash disable=SC2154,SC2034
# Sourced by the backend benchmarks: nginx serving a small static file (the most HTTP does on this
# machine), wrk loads with their figures, and the tickets of known players. The caller sets `threads`,
# `connections` and `duration`, and runs from the checkout's root.

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

load() {  # load NAME URL SCRIPT [ARGS...]: one wrk run, its figures as "NAME rps p50 p99 errors"
  local name=$1 url=$2 script=$3
  shift 3
  local line
  line=$(wrk -t "$threads" -c "$connections" -d "${duration}s" --latency -s "bench/backend/$script" "$url" -- "$@" |
    grep '^RESULT')
  echo "$name $(sed -E 's/.*rps=([0-9.]+) p50_ms=([0-9.]+) p99_ms=([0-9.]+) errors=([0-9]+).*/\1 \2 \3 \4/' <<<"$line")"
}

# start_static_nginx FOLDER WORKER_CONNECTIONS: nginx on loopback in FOLDER with a file the size of a small
# reply, up once it answers; sets static_nginx_pid and static_url.
start_static_nginx() {
  local folder=$1 worker_connections=$2 port
  port=$(free_port)
  mkdir -p "$folder/www"
  chmod 755 "$(dirname "$folder")" "$folder" "$folder/www"  # nginx's workers run as another user
  printf '{"code":"CO","balance":1234,"balanceChange":1}\n' >"$folder/www/reply.json"
  cat >"$folder/nginx.conf" <<CONF
daemon off;
worker_processes auto;
pid $folder/nginx.pid;
error_log $folder/error.log;
events { worker_connections $worker_connections; }
http {
  access_log off;
  client_body_temp_path $folder; proxy_temp_path $folder; fastcgi_temp_path $folder;
  uwsgi_temp_path $folder; scgi_temp_path $folder;
  server { listen 127.0.0.1:$port; root $folder/www; }
}
CONF
  nginx -c "$folder/nginx.conf" &
  static_nginx_pid=$!
  static_url="http://127.0.0.1:$port/reply.json"
  for _ in $(seq 50); do curl -sf "$static_url" >/dev/null && break; sleep 0.1; done
}

# known_player_tickets URL PLAYERS: logs in the players known-0 ... and prints their tickets, joined by commas.
known_player_tickets() {
  local url=$1 players=$2 tickets=() i
  for i in $(seq 0 $((players - 1))); do
    tickets+=("$(curl -sf -X POST "$url/v1/login/custom-id" -H 'Content-Type: application/json' \
      -d "{\"customId\":\"known-$i\",\"createAccount\":true}" | grep -o '"sessionTicket":"[^"]*"' | cut -d'"' -f4)")
  done
  (IFS=,; echo "${tickets[*]}")
}

# print_figures FIRST_HEADING ROW...: the rows of `load` as a Markdown table, each beside the first row's
# requests a second (nginx's).
print_figures() {
  local heading=$1 row name rps p50 p99 errors nginx_rps
  shift
  nginx_rps=$(awk '{print $2}' <<<"$1")
  echo "| $heading | Requests/s | p50 ms | p99 ms | Errors | Share of nginx |"
  echo "|---|---:|---:|---:|---:|---:|"
  for row in "$@"; do
    read -r name rps p50 p99 errors <<<"$row"
    printf '| %s | %.0f | %s | %s | %s | %.2f |\n' "$name" "$rps" "$p50" "$p99" "$errors" \
      "$(awk -v a="$rps" -v b="$nginx_rps" 'BEGIN { print a / b }')"
  done
}
