#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the backend's tests, run by an unprivileged user.
#   tools/postgres-test-cluster.sh start STATE_DIR   starts one and writes its connection to STATE_DIR/conninfo
#   tools/postgres-test-cluster.sh stop STATE_DIR    stops it and removes everything it wrote
#   tools/postgres-test-cluster.sh restart STATE_DIR a fast shutdown (clients are cut off), then a start
# The cluster listens on a Unix socket in its own folder only (no TCP port to clash with anything), and
# syncs nothing to disk: it holds test data only, and the tests kill the backend, never the database.
# THAW_POSTGRES_DURABLE=1 keeps PostgreSQL's durable defaults instead, for load figures worth comparing.
set -euo pipefail

command=${1:?usage: $0 start|stop STATE_DIR}
state=${2:?usage: $0 start|stop STATE_DIR}
user=thaw-postgres

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u "$user" -- "$@"
  else
    "$@"
  fi
}

bin_dir() {
  local dir
  dir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  [ -x "$dir/initdb" ] || { echo "PostgreSQL is not installed: run tools/install-deps.sh" >&2; exit 1; }
  echo "$dir"
}

stop() {
  [ -f "$state/cluster" ] || return 0
  local cluster
  cluster=$(cat "$state/cluster")
  if [ -d "$cluster/data" ]; then
    as_owner "$(bin_dir)/pg_ctl" -D "$cluster/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$cluster"
  rm -f "$state/cluster" "$state/conninfo"
}

start_server() {  # start_server BIN CLUSTER: the cluster's server, with the options it was made with
  as_owner "$1/pg_ctl" -D "$2/data" -l "$2/server.log" -w -t 60 -o "$(cat "$2/options")" start >/dev/null ||
    { cat "$2/server.log" >&2; exit 1; }
}

case "$command" in
  start)
    stop
    mkdir -p "$state"
    bin=$(bin_dir)
    # PostgreSQL refuses to run as root: the cluster gets a system user of its own.
    if [ "$(id -u)" -eq 0 ] && ! id "$user" >/dev/null 2>&1; then
      useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
    fi
    cluster=$(mktemp -d /tmp/thaw-postgres.XXXXXX)
    echo "$cluster" >"$state/cluster"
    [ "$(id -u)" -eq 0 ] && chown "$user" "$cluster"
    durability="-c fsync=off -c synchronous_commit=off"
    [ "${THAW_POSTGRES_DURABLE:-0}" = 1 ] && durability=""
    as_owner "$bin/initdb" -D "$cluster/data" -U thaw --auth=trust -E UTF8 --locale=C --no-sync >"$cluster/initdb.log" 2>&1 ||
      { cat "$cluster/initdb.log" >&2; exit 1; }
    echo "-c listen_addresses='' -c unix_socket_directories='$cluster' $durability -c max_connections=200" \
      >"$cluster/options"
    start_server "$bin" "$cluster"
    echo "host=$cluster port=5432 user=thaw dbname=postgres" >"$state/conninfo"
    ;;
  stop)
    stop
    ;;
  restart)
    [ -f "$state/cluster" ] || { echo "no cluster in $state" >&2; exit 1; }
    cluster=$(cat "$state/cluster")
    as_owner "$(bin_dir)/pg_ctl" -D "$cluster/data" -m fast -w stop >/dev/null
    start_server "$(bin_dir)" "$cluster"
    ;;
  *)
    echo "usage: $0 start|stop|restart STATE_DIR" >&2
    exit 2
    ;;
esac
