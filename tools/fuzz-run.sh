#!/usr/bin/env bash
# Runs one fuzz target for a while from its seeds: fuzz-run.sh TARGET SECONDS WORK_DIR SEED_DIR...
# New inputs go to WORK_DIR; a failing input is written beside it as crash-*, leak-* or timeout-*,
# and the run fails. Copy such a file into tests/fuzz/regressions/<target>/ once it is fixed.
set -euo pipefail
target=$1 seconds=$2 work=$3
shift 3
mkdir -p "$work"
exec "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix="$work/" "$work" "$@"
