#!/usr/bin/env python3
"""The first levels' best plays (thaw-levels solve N --json), for the measurements that play them.

  best-plays.py THAW_LEVELS COUNT scenario   one thaw-sim scenario: level 1 from boot, then Continue into
                                             each next level and its best play, to its level-complete screen
  best-plays.py THAW_LEVELS COUNT strokes    a JSON list, a level's best play from its first stroke on
                                             (its swipes and waits), for a page that plays them by keys
"""
import json
import subprocess
import sys


def solution(thaw_levels, level):
    return json.loads(subprocess.check_output([thaw_levels, "solve", str(level), "--json"]))


def from_first_stroke(steps):
    start = next(i for i, step in enumerate(steps) if step.get("until") == "PlayState")
    return steps[start + 1:]


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in ("scenario", "strokes") or not sys.argv[2].isdigit():
        sys.exit(__doc__)
    thaw_levels, count, form = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    if form == "strokes":
        plays = [[step for step in from_first_stroke(solution(thaw_levels, level)["steps"])
                  if "swipe" in step or "wait" in step] for level in range(count)]
        print(json.dumps(plays))
        return
    first = solution(thaw_levels, 0)
    for level in range(1, count):
        first["steps"] += [{"press": "LevelComplete.Continue"}, {"until": "PlayState", "timeout": 10}]
        first["steps"] += from_first_stroke(solution(thaw_levels, level)["steps"])
    print(json.dumps(first))


if __name__ == "__main__":
    main()
