#!/usr/bin/env python3
"""Runs `thaw-levels validate` and holds docs/levels.md's copy of its tables to what it prints.

    tests/docs/levels_table.py THAW_LEVELS docs/levels.md

Fails when validate fails, and when a row of its level table or gate table is not in the page as it is
printed, or the page has a row it no longer prints. The solve time, the one column that changes from run
to run and from machine to machine, is left out of the comparison.
"""

import re
import subprocess
import sys
from pathlib import Path

ROW = re.compile(r"^\| Level\d{3} \|")
SOLVE_TIME = re.compile(r"\| [0-9.]+ ms \|$")


def rows(text):
    return [SOLVE_TIME.sub("| |", line.rstrip()) for line in text.splitlines() if ROW.match(line)]


def main():
    tool, page = sys.argv[1], Path(sys.argv[2])
    run = subprocess.run([tool, "validate"], capture_output=True, text=True)
    sys.stdout.write(run.stdout)
    sys.stderr.write(run.stderr)
    if run.returncode != 0:
        return run.returncode
    printed, shown = rows(run.stdout), rows(page.read_text())
    if printed == shown:
        return 0
    print(f"{page}: its tables are not what thaw-levels validate prints (solve times aside); "
          "copy the rows above into it", file=sys.stderr)
    for line in shown:
        if line not in printed:
            print(f"  only in {page.name}: {line}", file=sys.stderr)
    for line in printed:
        if line not in shown:
            print(f"  only printed:      {line}", file=sys.stderr)
    if sorted(printed) == sorted(shown):
        print("  the same rows, in another order", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
