#!/usr/bin/env bash
# Several thaw-backend servers on one PostgreSQL database behind nginx: the way the backend grows past one
# machine, on one machine, as an example to read and as the set-up the cluster tests and benchmarks run.
#
#   tools/backend-cluster.sh start STATE_DIR [options]   starts it all; the address to call is in STATE_DIR/url
#   tools/backend-cluster.sh stop STATE_DIR              stops it all and removes what it wrote
#   tools/backend-cluster.sh kill-server STATE_DIR N     SIGKILL to server N (1, 2, ...), as a crash
#   tools/backend-cluster.sh start-server STATE_DIR N    starts server N again on its port
#   tools/backend-cluster.sh restart-database STATE_DIR  a fast shutdown of PostgreSQL, then a start
#
# Options of start:
#   --servers N        how many servers (default 3)
#   --port P           nginx's port on 127.0.0.1, 0 for any free one (default 8080)
#   --backend FILE     the thaw-backend to run (default build/release/backend/server/thaw-backend)
#   --postgres CONN    a database of your own; without it a throw-away cluster is started
#                      (tools/postgres-test-cluster.sh), which restart-database can restart
#
# What each piece is given, as an operator would give it:
# - PostgreSQL: one database; every server connects with the same settings. The servers migrate the
#   schema themselves, one at a time (an advisory lock), so they may all start at once.
# - One session secret, in one file, for every server: a ticket signed by one is taken by the others.
# - Each server its own data folder (its request log and nothing else the others need) and its own port.
# - nginx: an upstream of every server, round robin, no sticky sessions. nginx does not send a POST to
#   another server once it has reached one (non-idempotent calls are not retried), so a coin change is
#   never applied twice by the balancer; the game's own retries carry their transaction id.
#   A server that refuses connections is left out for a few seconds (max_fails, fail_timeout), and
#   /healthz on each server says whether it can reach its database.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

command=${1:?usage: $0 start|stop|kill-server|start-server|restart-database STATE_DIR ...}
state=${2:?usage: $0 $command STATE_DIR ...}

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

# Starts server N of the state's settings and waits until it listens.
start_server() {
  local n=$1 folder="$state/server-$1"
  local port
  port=$(cat "$folder/port")
  : >"$folder/out"
  "$(cat "$state/backend")" serve --host 127.0.0.1 --port "$port" --data "$folder" \
    --store postgres --postgres "$(cat "$state/conninfo")" --secret-file "$state/session-secret" \
    >"$folder/out" 2>>"$folder/server.log" &
  echo $! >"$folder/pid"
  for _ in $(seq 300); do
    grep -q 'listening on http://' "$folder/out" 2>/dev/null && return 0
    kill -0 "$(cat "$folder/pid")" 2>/dev/null || break
    sleep 0.1
  done
  echo "server $n did not start:" >&2
  cat "$folder/server.log" >&2
  return 1
}

stop_process() {  # stop_process PIDFILE: SIGTERM, and SIGKILL if it lingers
  [ -f "$1" ] || return 0
  local pid
  pid=$(cat "$1")
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null || true
  rm -f "$1"
}

write_nginx_config() {
  local port=$1 servers=$2 nginx="$state/nginx"
  mkdir -p "$nginx/temp"
  # nginx's workers may run as another user (when started by root): they need their temporary folder.
  chmod 777 "$nginx/temp"
  {
    echo "daemon off;"
    echo "worker_processes auto;"
    echo "pid $nginx/nginx.pid;"
    echo "error_log $nginx/error.log warn;"
    echo "events { worker_connections 4096; }"
    echo "http {"
    echo "  access_log off;"
    echo "  client_body_temp_path $nginx/temp; proxy_temp_path $nginx/temp; fastcgi_temp_path $nginx/temp;"
    echo "  uwsgi_temp_path $nginx/temp; scgi_temp_path $nginx/temp;"
    echo "  upstream thaw_backend {"
    for n in $(seq "$servers"); do
      echo "    server 127.0.0.1:$(cat "$state/server-$n/port") max_fails=1 fail_timeout=2s;"
    done
    echo "    keepalive 64;"
    echo "  }"
    echo "  server {"
    echo "    listen 127.0.0.1:$port;"
    echo "    location / {"
    echo "      proxy_pass http://thaw_backend;"
    echo "      proxy_http_version 1.1;"
    echo "      proxy_set_header Connection \"\";"
    echo "      proxy_set_header X-Forwarded-For \$remote_addr;"
    # Another server is tried only when this one could not be reached at all; a POST that reached a
    # server is never sent again (nginx's default, spelled out here because it keeps coin changes single).
    echo "      proxy_next_upstream error timeout;"
    echo "      proxy_connect_timeout 2s;"
    echo "      proxy_read_timeout 30s;"
    echo "    }"
    echo "  }"
    echo "}"
  } >"$nginx/nginx.conf"
}

stop_all() {
  [ -d "$state" ] || return 0
  stop_process "$state/nginx/nginx.pid.own"
  for folder in "$state"/server-*; do
    [ -d "$folder" ] && stop_process "$folder/pid"
  done
  [ -f "$state/pg/cluster" ] && "$here/tools/postgres-test-cluster.sh" stop "$state/pg"
  rm -rf "$state"
}

case "$command" in
  start)
    shift 2
    servers=3 port=8080 backend="$here/build/release/backend/server/thaw-backend" postgres=""
    while [ $# -gt 0 ]; do
      case "$1" in
        --servers) servers=$2; shift 2 ;;
        --port) port=$2; shift 2 ;;
        --backend) backend=$2; shift 2 ;;
        --postgres) postgres=$2; shift 2 ;;
        *) echo "unknown option $1 (see the top of $0)" >&2; exit 2 ;;
      esac
    done
    [ -x "$backend" ] || { echo "no thaw-backend at $backend: build it, or pass --backend" >&2; exit 1; }
    stop_all
    mkdir -p "$state"
    # Folders nginx's workers pass through must be open to them.
    chmod 755 "$state"
    realpath "$backend" >"$state/backend"
    if [ -z "$postgres" ]; then
      "$here/tools/postgres-test-cluster.sh" start "$state/pg"
      postgres=$(cat "$state/pg/conninfo")
    fi
    echo "$postgres" >"$state/conninfo"
    # One secret for all: 32 random bytes as hex, readable by the servers' user only.
    (umask 077 && od -An -tx1 -N32 /dev/urandom | tr -d ' \n' >"$state/session-secret")
    [ "$port" = 0 ] && port=$(free_port)
    for n in $(seq "$servers"); do
      mkdir -p "$state/server-$n"
      free_port >"$state/server-$n/port"
    done
    # All at once, as servers of a fleet start: the schema is migrated exactly once among them.
    for n in $(seq "$servers"); do start_server "$n" &
    done
    failed=0
    for job in $(jobs -p); do wait "$job" || failed=1; done
    [ "$failed" = 0 ] || { stop_all; exit 1; }
    write_nginx_config "$port" "$servers"
    nginx -c "$state/nginx/nginx.conf" -p "$state/nginx" &
    echo $! >"$state/nginx/nginx.pid.own"
    for _ in $(seq 100); do
      curl -sf "http://127.0.0.1:$port/healthz" >/dev/null 2>&1 && break
      sleep 0.1
    done
    curl -sf "http://127.0.0.1:$port/healthz" >/dev/null ||
      { cat "$state/nginx/error.log" >&2; stop_all; exit 1; }
    echo "http://127.0.0.1:$port" >"$state/url"
    echo "$servers servers behind nginx at http://127.0.0.1:$port"
    ;;
  stop)
    stop_all
    ;;
  kill-server)
    n=${3:?which server}
    kill -9 "$(cat "$state/server-$n/pid")"
    while kill -0 "$(cat "$state/server-$n/pid")" 2>/dev/null; do sleep 0.05; done
    rm -f "$state/server-$n/pid"
    ;;
  start-server)
    start_server "${3:?which server}"
    ;;
  restart-database)
    [ -f "$state/pg/cluster" ] || { echo "the database is not this set-up's own: restart it yourself" >&2; exit 1; }
    "$here/tools/postgres-test-cluster.sh" restart "$state/pg"
    ;;
  *)
    echo "unknown command $command (see the top of $0)" >&2
    exit 2
    ;;
esac
