#!/usr/bin/env bash
# The headless core built for WebAssembly plays the simulator's scenarios under node with output identical
# to the native thaw-sim's: the README's screenshot scenarios and the solutions of several levels, each on
# a fresh data folder.
#
#   web/tests/node-scenarios.sh NATIVE_BUILD WEB_BUILD      (build/debug and build/web unless given)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=${1:-$root/build/debug}/src/app
web=${2:-$root/build/web}/src/app
for tool in "$native/thaw-sim" "$native/thaw-levels" "$web/thaw-sim.js"; do
  [ -e "$tool" ] || { echo "node-scenarios: $tool is missing" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

scenarios=("$root"/tools/screenshots/*.json)
for level in 0 3 17 42 79; do
  "$native/thaw-levels" solve "$level" --json > "$work/level-$level.json"
  scenarios+=("$work/level-$level.json")
done

faults=0
for scenario in "${scenarios[@]}"; do
  name=$(basename "$scenario" .json)
  mkdir -p "$work/native-$name" "$work/node-$name"
  "$native/thaw-sim" --data "$work/native-$name" "$scenario" > "$work/$name.native" 2> "$work/$name.native.err" || {
    echo "node-scenarios: the native thaw-sim failed on $name:" >&2; cat "$work/$name.native.err" >&2; faults=1; continue; }
  # Node 18 and 20 fetch files through their own fetch unless told not to, and that cannot read a path.
  node --no-experimental-fetch "$web/thaw-sim.js" --data "$work/node-$name" "$scenario" > "$work/$name.node" \
    2> "$work/$name.node.err" || {
    echo "node-scenarios: thaw-sim under node failed on $name:" >&2; cat "$work/$name.node.err" >&2; faults=1; continue; }
  if cmp -s "$work/$name.native" "$work/$name.node"; then
    echo "node-scenarios: $name: $(wc -l < "$work/$name.native") steps, the same"
  else
    echo "node-scenarios: $name: the output under node differs from the native one:" >&2
    diff "$work/$name.native" "$work/$name.node" | head -n 6 >&2
    faults=1
  fi
done
exit $faults
