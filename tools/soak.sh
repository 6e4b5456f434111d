#!/usr/bin/env bash
# The soak: the simulator plays every level's solution, level after level, in a loop, until the game time
# played reaches the goal, on the debug build (AddressSanitizer and LeakSanitizer on). Every run must end
# well, log no error and leak nothing; a level's peak memory in a later loop must not grow past its first.
#
#   tools/soak.sh [GAME_SECONDS] [OUT_DIR] [LEVELS]    (3600, build/soak and every level unless given)
#
# LEVELS plays only the first LEVELS levels in each loop: a short soak, to try the script itself.
#
# Writes OUT_DIR/report.tsv (loop, level, game seconds, peak KB, status) and prints a summary; exits 1 on
# any fault.
set -euo pipefail

goal=${1:-3600}
out=${2:-build/soak}
only=${3:-}
[ -z "$only" ] || [[ $only =~ ^[1-9][0-9]*$ ]] || { echo "soak: LEVELS must be a number from 1" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
sim=$root/build/debug/src/app/thaw-sim
levels=$root/build/debug/src/app/thaw-levels
for tool in "$sim" "$levels"; do
  [ -x "$tool" ] || { echo "soak: $tool is missing: cmake --build --preset debug" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "soak: /usr/bin/time is missing: tools/install-deps.sh" >&2; exit 2; }

mkdir -p "$out/scenarios" "$out/runs"
count=$(find "$root/assets/Stages" -name '*.stage' | wc -l)
[ -n "$only" ] && [ "$only" -lt "$count" ] && count=$only
for ((level = 0; level < count; ++level)); do
  "$levels" solve "$level" --json > "$out/scenarios/$level.json"
done

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
printf 'loop\tlevel\tgame_seconds\tpeak_kb\tstatus\n' > "$out/report.tsv"
faults=0
played=0
loop=0
declare -A firstPeak
while awk -v p="$played" -v g="$goal" 'BEGIN { exit !(p < g) }'; do
  loop=$((loop + 1))
  for ((level = 0; level < count; ++level)); do
    run=$out/runs/$level
    status=0
    /usr/bin/time -f '%M' -o "$run.peak" "$sim" "$out/scenarios/$level.json" > "$run.lines" 2> "$run.err" ||
      status=$?
    peak=$(tail -n 1 "$run.peak")
    seconds=$(tail -n 1 "$run.lines" | sed -n 's/^{"t":\([0-9.]*\).*/\1/p')
    seconds=${seconds:-0}
    played=$(awk -v p="$played" -v s="$seconds" 'BEGIN { print p + s }')
    printf '%s\t%s\t%s\t%s\t%s\n' "$loop" "$level" "$seconds" "$peak" "$status" >> "$out/report.tsv"
    problem=""
    [ "$status" -eq 0 ] || problem="exit status $status"
    grep -q '"errors":\[[^]]' "$run.lines" && problem="an error logged"
    grep -q 'Sanitizer' "$run.err" && problem="a sanitizer report"
    grep -q '"gameState":"LevelCompleteState"' "$run.lines" || problem="${problem:-the level was not won}"
    if [ "$loop" -eq 1 ]; then
      firstPeak[$level]=$peak
    elif [ "$peak" -gt $((firstPeak[$level] * 105 / 100 + 1024)) ]; then
      problem="${problem:-peak memory grew from ${firstPeak[$level]} KB to $peak KB}"
    fi
    if [ -n "$problem" ]; then
      faults=$((faults + 1))
      cp "$run.lines" "$out/fault-$loop-$level.lines"
      cp "$run.err" "$out/fault-$loop-$level.err"
      echo "soak: loop $loop, level $level: $problem (kept in $out/fault-$loop-$level.*)" >&2
    fi
  done
done

runs=$(($(wc -l < "$out/report.tsv") - 1))
echo "soak: $runs runs in $loop loops, $played game seconds, $faults faults; report in $out/report.tsv"
[ "$faults" -eq 0 ]
