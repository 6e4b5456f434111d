#!/usr/bin/env python3
"""Runs `thaw-levels validate` and holds docs/levels.md's copy of its tables to what it prints.

    tests/docs/levels_table.py THAW_LEVELS docs/levels.md

Fails when validate fails, and when a row of its level table or gate table is not in the page as it is
printed, or the page has a row it no longer prints. The solve time, the one column that changes from run
to run and from machine to machine, is left out of the comparison, and so are the columns that only
`validate --course` fills.
"""

import re
import subprocess
import sys
from pathlib import Path

ROW = re.compile(r"^\| Level\d{3} \|")
SOLVE_TIME = re.compile(r"\| [0-9.]+ ms \|$")


# The columns of the level table that only `validate --course` measures (what a level needs, its losing
# openings and its difficulty): plain validate, which the test runs to stay quick, prints "-" there.
COURSE_COLUMNS = ("Needs", "Losing openings", "Difficulty")


def course_columns(text):
    for line in text.splitlines():
        if line.startswith("| Level |"):
            names = [cell.strip() for cell in line.strip().strip("|").split("|")]
            return {names.index(name) for name in COURSE_COLUMNS if name in names}
    return set()


def rows(text, left_out):
    result = []
    for line in text.splitlines():
        if not ROW.match(line):
            continue
        line = SOLVE_TIME.sub("| |", line.rstrip())
        if left_out:
            cells = line.strip().strip("|").split("|")
            cells = [" " if i in left_out else cell for i, cell in enumerate(cells)]
            line = "|" + "|".join(cells) + "|"
        result.append(line)
    return result


def main():
    tool, page = sys.argv[1], Path(sys.argv[2])
    run = subprocess.run([tool, "validate"], capture_output=True, text=True)
    sys.stdout.write(run.stdout)
    sys.stderr.write(run.stderr)
    if run.returncode != 0:
        return run.returncode
    left_out = course_columns(run.stdout)
    printed, shown = rows(run.stdout, left_out), rows(page.read_text(), left_out)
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
