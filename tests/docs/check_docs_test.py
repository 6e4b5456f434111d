#!/usr/bin/env python3
"""The docs test's own cases: each small page below must pass or fail tools/check-docs.py as said.

    tests/docs/check_docs_test.py --build-tree build/debug
"""

import argparse
import runpy
import sys
import tempfile
import types
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
# The script's name has a dash, so it is read as a file rather than imported.
check_docs = types.SimpleNamespace(**runpy.run_path(str(ROOT / "tools" / "check-docs.py")))

BUILD_TREE = None
FENCE = "```"

# (what the page shows, its Markdown, a piece of the fault it must raise or None when it must pass)
CASES = [
    ("a command that works", f"{FENCE}console\n$ echo hello\nhello\n{FENCE}\n", None),
    ("a command that fails", f"{FENCE}console\n$ false\n{FENCE}\n", "exit status 1, not 0"),
    ("a command that fails as it says", f"{FENCE}console\n$ exit 3   # exits 3\n{FENCE}\n", None),
    ("a command that should have failed", f"{FENCE}console\n$ true   # exits 2\n{FENCE}\n",
     "exit status 0, not 2"),
    ("a quoted line it does not print", f"{FENCE}console\n$ echo hello\ngoodbye\n{FENCE}\n",
     "does not print the quoted line\n    goodbye"),
    ("quoted lines out of order", f"{FENCE}console\n$ printf 'a\\nb\\n'\nb\na\n{FENCE}\n",
     "does not print the quoted line\n    a"),
    ("a quoted line that is only part of a printed one", f"{FENCE}console\n$ echo hello world\nhello\n{FENCE}\n",
     "does not print the quoted line"),
    ("three dots for any text", f"{FENCE}console\n$ echo 'took 12 ms in all'\ntook ... ms...\n{FENCE}\n", None),
    ("the short run in place of the long one", f"{FENCE}console\n$ sleep 9999   # test runs: echo short\nshort\n{FENCE}\n",
     None),
    ("a here-document", f"{FENCE}console\n$ cat <<'EOF'\nline one\nEOF\nline one\n{FENCE}\n", None),
    ("a command on two lines", f"{FENCE}console\n$ echo one \\\n  two\none two\n{FENCE}\n", None),
    ("a file written by one block and read by the next",
     f"{FENCE}text file=note.txt\nkept\n{FENCE}\n\n{FENCE}console\n$ cat note.txt\nkept\n{FENCE}\n", None),
    ("a server in the background on the port of the docs",
     f"{FENCE}console\n$ python3 -m http.server --bind 127.0.0.1 8080 >/dev/null 2>&1 &\n"
     f"$ curl -sf -o /dev/null http://127.0.0.1:8080/README.md\n{FENCE}\n", None),
    ("a scenario that plays", f'{FENCE}json scenario\n{{"steps": [{{"until": "TitleState", "timeout": 5}}]}}\n{FENCE}\n',
     None),
    ("a scenario the simulator refuses", f'{FENCE}json scenario\n{{"steps": [{{"jump": 1}}]}}\n{FENCE}\n',
     "thaw-sim refuses the example"),
    ("level data whose camera cannot show the board",
     f'{FENCE}json level-data\n{{"levelID": "Level001", "cameraBounds": [[-2, 0, -2], [8, 0, 6]]}}\n{FENCE}\n',
     "thaw-sim refuses the example"),
    ("level data the game starts with",
     f'{FENCE}json level-data\n{{"levelID": "Level001", "cameraBounds": [[16, 0, -11], [18, 0, -8]]}}\n{FENCE}\n',
     None),
    ("JSON that does not parse", f'{FENCE}json\n{{"a": 1,}}\n{FENCE}\n', "the JSON example does not parse"),
    ("a stage the game plays", f"{FENCE}stage\n|S..E\n{FENCE}\n", None),
    ("a stage with an unknown tile", f"{FENCE}stage\n|S..Q\n|..E\n{FENCE}\n", "unknown tile 'Q'"),
    ("commands in an unmarked block", "Run it:\n\n    thaw-levels validate\n", "says neither console"),
    ("commands in a bare fence", f"{FENCE}\n./tools/soak.sh 60\n{FENCE}\n", "says neither console"),
    ("commands shown only", f"{FENCE}sh\n./tools/play.sh\n{FENCE}\n", None),
    ("commands shown only that a shell cannot read", f"{FENCE}sh\nif true; then ./tools/play.sh\n{FENCE}\n",
     "the shell block does not parse"),
    ("JSON in an unmarked block", 'The record:\n\n    {"levelID": "Level001"}\n', "must be marked json"),
    ("a block inside a list item", f"1. Run it:\n\n   {FENCE}console\n   $ false\n   {FENCE}\n", "exit status 1"),
    ("an unmarked block of something else", "A tree:\n\n    Zero\n      Body\n", None),
]


class CheckDocsTest(unittest.TestCase):
    files = None

    @classmethod
    def setUpClass(cls):
        cls.files = check_docs.repository_files()

    def check(self, markdown):
        with tempfile.TemporaryDirectory() as folder:
            page = Path(folder) / "page.md"
            page.write_text(markdown)
            _, _, faults = check_docs.check_file(page, BUILD_TREE, self.files, keep=False)
            return "\n".join(faults)

    def test_each_page_passes_or_fails_as_it_should(self):
        for name, markdown, fault in CASES:
            with self.subTest(name):
                faults = self.check(markdown)
                if fault is None:
                    self.assertEqual(faults, "")
                else:
                    self.assertIn(fault, faults)

    def test_commands_write_into_their_copy_and_never_into_the_work_tree(self):
        mark = "written-by-a-docs-command"
        faults = self.check(f"{FENCE}console\n$ touch {mark} assets/{mark}\n$ ls assets/{mark}\n{FENCE}\n")
        self.assertEqual(faults, "")
        self.assertFalse((ROOT / mark).exists())
        self.assertFalse((ROOT / "assets" / mark).exists())


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-tree", required=True, type=Path)
    arguments, rest = parser.parse_known_args()
    BUILD_TREE = arguments.build_tree.resolve()
    unittest.main(argv=[sys.argv[0]] + rest)
