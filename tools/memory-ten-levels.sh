#!/usr/bin/env bash
# Peak memory of the game drawing itself while it plays its first ten levels one after the other, each by
# its best play (thaw-levels solve), from boot, with a picture after every step: the windowed game's
# renderer in a hidden window under Xvfb. Prints GNU time's figures for one level and for ten.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
# THAW_BUILD_JOBS: how many cores the build takes (all unless given).
./tools/configure.sh release >/dev/null
cmake --build --preset release -j "${THAW_BUILD_JOBS:-$(nproc)}" --target thaw-sim thaw-levels >/dev/null
app=build/release/src/app
work=$(mktemp -d /tmp/thaw-memory.XXXXXX)
trap 'rm -rf "$work"' EXIT

# One scenario: the first level from boot, then Continue into each next one and its best play.
tools/best-plays.py "$app/thaw-levels" 10 scenario >"$work/ten.json"
"$app/thaw-levels" solve 0 --json >"$work/one.json"

for run in one ten; do
  LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 720x1280x24" /usr/bin/time -v \
    "$app/thaw-sim" --render "$work/pictures-$run" --size 540x960 "$work/$run.json" >/dev/null 2>"$work/$run.time"
  echo "$run level(s): $(grep 'Maximum resident' "$work/$run.time" | awk '{print $6}') kB at peak"
done
