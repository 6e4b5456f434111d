#!/usr/bin/env python3
"""Runs the commands and examples of README.md and docs/ as a reader would, and fails where one fails.

    tools/check-docs.py [--build-tree build/debug] [--jobs N] [--keep] [FILE.md ...]

Every Markdown file (README.md and docs/*.md unless named) gets a fresh temporary folder holding a copy
of the repository's files, with the build tree linked in at build/<its name> and its programs on PATH:
src/app (thaw, thaw-sim, thaw-levels), backend/server (thaw-backend) and bench. The file's marked
blocks then run there in the order they stand; docs/writing-docs.md says how they are marked:

  ```console          each "$ " line is a command, run with bash; the lines after it, up to the next
                      "$ ", must be printed by it, in that order, as whole lines ("..." stands for any
                      text). It must exit 0, or N with "# exits N" in its trailing comment; "# test runs:
                      COMMAND" there runs COMMAND in its place. 8080 stands for a free port.
  ```json scenario    a thaw-sim scenario: it must play through.
  ```json level-data  a level data file: the game must start with it.
  ```json             any other JSON example: it must parse.
  ```stage            a stage file: the game must start with it as the first level's stage.

  ```sh               commands shown only: they must parse as a shell script.

"file=NAME" among a block's words writes its text to NAME in the folder first. A block with no word
after its fence (or an indented one) that holds commands of ours is refused: it must say whether the
test runs it (console) or not (sh); so is one that holds JSON.
"""

import argparse
import concurrent.futures
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
COMMAND_TIMEOUT = 600  # a guard against a hung command, far above any documented run
PORT_WAIT = 30  # seconds a server started in the background gets to take connections
DOCUMENTED_PORT = "8080"

# First words that make an unmarked block a block of commands.
OUR_COMMANDS = {"thaw", "thaw-sim", "thaw-levels", "thaw-backend", "thaw_bench", "thaw_render_bench",
                "cmake", "ctest", "curl", "hyperfine", "valgrind", "perf", "taskset", "xvfb-run"}
COMMAND_PREFIXES = ("tools/", "./tools/", "build/", "./build/")

FENCE = re.compile(r"^( *)(```+|~~~+)\s*(.*)$")
# The markers stand in the command's trailing comment, after any words of its own.
TEST_RUNS = re.compile(r"\s#[^#]*?\btest runs:\s*(.+?)\s*$")
EXITS = re.compile(r"\s#[^#]*?\bexits (\d+)\b")
HEREDOC = re.compile(r"<<-?\s*(['\"]?)(\w+)\1")


@dataclass
class Block:
    line: int  # 1-based line of the opening fence (or first indented line)
    language: str
    words: list
    text: str

    def option(self, name):
        for word in self.words:
            if word.startswith(name + "="):
                return word[len(name) + 1:]
        return None


@dataclass
class Command:
    line: int
    shown: str
    run: str
    exits: int = 0
    quoted: list = field(default_factory=list)


def read_blocks(text):
    """The fenced and indented code blocks of a Markdown text."""
    lines = text.split("\n")
    blocks = []
    index = 0
    previous_blank = True
    while index < len(lines):
        line = lines[index]
        opening = FENCE.match(line)
        if opening:
            # A fence inside a list item stands indented, and so do the lines of its block.
            indent, fence, info = len(opening.group(1)), opening.group(2), opening.group(3).split()
            end = index + 1
            while end < len(lines) and not lines[end].lstrip(" ").startswith(fence[0] * len(fence)):
                end += 1
            body = "\n".join(re.sub(f"^ {{0,{indent}}}", "", l) for l in lines[index + 1:end])
            blocks.append(Block(index + 1, info[0] if info else "", info[1:], body + "\n" if body else ""))
            index = end + 1
            previous_blank = False
            continue
        if previous_blank and line.startswith("    ") and line.strip() and not re.match(r"\s*([-*]|\d+\.)\s", line):
            end = index
            while end < len(lines) and (lines[end].startswith("    ") or not lines[end].strip()):
                end += 1
            body = "\n".join(l[4:] for l in lines[index:end]).rstrip("\n") + "\n"
            blocks.append(Block(index + 1, "", [], body))
            index = end
            previous_blank = True
            continue
        previous_blank = not line.strip()
        index += 1
    return blocks


def looks_like_commands(block):
    for line in block.text.split("\n"):
        words = line.strip().lstrip("$").split()
        while words and re.match(r"^[A-Z_][A-Z0-9_]*=", words[0]):
            words = words[1:]
        if words and (words[0] in OUR_COMMANDS or words[0].startswith(COMMAND_PREFIXES)):
            return True
    return False


def read_commands(block):
    """The commands of a console block, each with the lines it must print."""
    commands = []
    lines = block.text.rstrip("\n").split("\n")
    index = 0
    while index < len(lines):
        line = lines[index]
        if not line.startswith("$ "):
            if commands:
                commands[-1].quoted.append(line.rstrip())
            elif line.strip():
                raise ValueError(f"line {block.line + 1 + index}: output before any \"$ \" command")
            index += 1
            continue
        start = index
        parts = [line[2:]]
        index += 1
        while parts[-1].endswith("\\") and index < len(lines):
            parts.append(lines[index])
            index += 1
        heredoc = HEREDOC.search(parts[0])
        if heredoc:
            while index < len(lines):
                parts.append(lines[index])
                index += 1
                if parts[-1].strip() == heredoc.group(2):
                    break
        shown = "\n".join(parts)
        # The markers stand at the end of the command's first line.
        first = parts[0]
        run = shown
        exits = 0
        if match := EXITS.search(first):
            exits = int(match.group(1))
        if match := TEST_RUNS.search(first):
            run = "\n".join([match.group(1)] + parts[1:])
        commands.append(Command(block.line + 1 + start, shown, run, exits))
    for command in commands:
        while command.quoted and not command.quoted[-1]:
            command.quoted.pop()
    return commands


def quoted_line_pattern(quoted):
    return re.compile("^" + ".*".join(re.escape(part) for part in quoted.split("...")) + "$")


def missing_quoted_line(quoted, printed):
    """The first quoted line that the printed lines do not hold in order, or None."""
    lines = [line.rstrip() for line in printed.split("\n")]
    position = 0
    for wanted in quoted:
        if wanted.strip() == "...":
            continue
        pattern = quoted_line_pattern(wanted)
        while position < len(lines) and not pattern.match(lines[position]):
            position += 1
        if position == len(lines):
            return wanted
        position += 1
    return None


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return str(probe.getsockname()[1])


def port_answers(port):
    try:
        with socket.create_connection(("127.0.0.1", int(port)), timeout=0.5):
            return True
    except OSError:
        return False


def repository_files():
    try:
        # Tracked files and new ones not yet added, as a commit of the work tree would hold them.
        listed = subprocess.run(["git", "-C", str(ROOT), "ls-files", "-z", "--cached", "--others",
                                 "--exclude-standard"], capture_output=True, check=True)
        return [ROOT / name for name in listed.stdout.decode().split("\0") if name]
    except (OSError, subprocess.CalledProcessError):
        return [path for path in ROOT.rglob("*")
                if path.is_file() and not {".git", "build"} & set(path.relative_to(ROOT).parts[:1])]


class Folder:
    """A fresh copy of the repository with the build tree linked in and its programs on PATH."""

    def __init__(self, build_tree, files):
        self.path = Path(tempfile.mkdtemp(prefix="thaw-docs."))
        for source in files:
            if not source.is_file():
                continue  # deleted in the work tree but not yet in git
            target = self.path / source.relative_to(ROOT)
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(source, target)
        # The build tree's entries are linked one by one, but for its Testing/ folder: a ctest run from
        # the copy writes its logs there, never over those of the ctest run that runs this test. They are
        # linked as build/debug whatever the tree, where the docs' commands look for the programs: a
        # release tree linked as build/release would also stand in the way of the docs' own configure of
        # the release preset.
        linked = self.path / "build" / "debug"
        linked.mkdir(parents=True)
        for entry in build_tree.iterdir():
            if entry.name != "Testing":
                (linked / entry.name).symlink_to(entry)
        home = self.path / ".home"
        home.mkdir()
        programs = [build_tree / "src" / "app", build_tree / "backend" / "server", build_tree / "bench"]
        self.environment = dict(os.environ)
        for name in ("THAW_SERVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_DATA_HOME", "XDG_CONFIG_HOME"):
            self.environment.pop(name, None)
        # The docs' commands are checked for what they print and how they end; leaks are the unit tests'
        # and the soak's to find, and the window's drivers leave some at exit in any program that draws.
        asan = os.environ.get("ASAN_OPTIONS", "")
        self.environment.update({
            "ASAN_OPTIONS": (asan + ":" if asan else "") + "detect_leaks=0",
            "PATH": os.pathsep.join([str(p) for p in programs] + [os.environ.get("PATH", "")]),
            "HOME": str(home),
            "THAW_BUILD_JOBS": os.environ.get("THAW_BUILD_JOBS", "2"),
        })
        self.port = free_port()
        self.groups = []

    def run(self, script, stdin_text=None):
        """Runs a bash script in the folder; its exit status and what it printed, both streams."""
        script = script.replace(DOCUMENTED_PORT, self.port)
        with tempfile.TemporaryFile(dir=self.path) as output:
            process = subprocess.Popen(["bash", "-c", script], cwd=self.path, env=self.environment,
                                       stdin=subprocess.PIPE if stdin_text is not None else subprocess.DEVNULL,
                                       stdout=output, stderr=subprocess.STDOUT, start_new_session=True)
            self.groups.append(process.pid)
            try:
                process.communicate(stdin_text.encode() if stdin_text is not None else None,
                                    timeout=COMMAND_TIMEOUT)
                status = process.returncode
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
                status = f"no end after {COMMAND_TIMEOUT} s"
            output.seek(0)
            printed = output.read().decode(errors="replace")
        if script.rstrip().endswith("&") and self.port in script:
            deadline = time.monotonic() + PORT_WAIT
            while not port_answers(self.port) and time.monotonic() < deadline:
                time.sleep(0.1)
        return status, printed

    def close(self, remove=True):
        for group in self.groups:
            try:
                os.killpg(group, signal.SIGTERM)
            except ProcessLookupError:
                pass
        time.sleep(0.2 if self.groups else 0)
        for group in self.groups:
            try:
                os.killpg(group, signal.SIGKILL)
            except ProcessLookupError:
                pass
        if remove:
            shutil.rmtree(self.path, ignore_errors=True)


def tail(text, count=30):
    lines = text.rstrip("\n").split("\n")
    return "\n".join("    | " + line for line in lines[-count:])


def level_index(level_data):
    level = level_data.get("levelID", 0) if isinstance(level_data, dict) else 0
    if isinstance(level, str) and re.fullmatch(r"Level\d{3}", level):
        return int(level[5:]) - 1
    return level if isinstance(level, int) else 0


def start_scenario(**fields):
    return json.dumps({**fields, "steps": [{"until": "TitleState", "timeout": 5}]})


def check_block(folder, name, block, faults):
    where = f"{name}:{block.line}"
    if block.option("file"):
        target = folder.path / block.option("file")
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(block.text)
    if block.language == "console":
        try:
            commands = read_commands(block)
        except ValueError as error:
            faults.append(f"{name}:{block.line}: {error}")
            return
        for command in commands:
            status, printed = folder.run(command.run)
            label = f"{name}:{command.line}: $ {command.shown.splitlines()[0]}"
            if status != command.exits:
                faults.append(f"{label}\n  exit status {status}, not {command.exits}\n{tail(printed)}")
            elif (missing := missing_quoted_line(command.quoted, printed)) is not None:
                faults.append(f"{label}\n  does not print the quoted line\n    {missing}\n  but\n{tail(printed)}")
    elif block.language == "json":
        try:
            example = json.loads(block.text)
        except json.JSONDecodeError as error:
            faults.append(f"{where}: the JSON example does not parse: {error}")
            return
        scenario = None
        if "scenario" in block.words:
            scenario = block.text
        elif "level-data" in block.words:
            scenario = start_scenario(level=level_index(example), levelData=example)
        if scenario is not None:
            status, printed = folder.run("thaw-sim -", stdin_text=scenario)
            if status != 0:
                faults.append(f"{where}: thaw-sim refuses the example (exit status {status})\n{tail(printed)}")
    elif block.language == "stage":
        status, printed = folder.run("thaw-sim -", stdin_text=start_scenario(stage=block.text))
        if status != 0:
            faults.append(f"{where}: the game refuses the stage (exit status {status})\n{tail(printed)}")
    elif block.language == "sh":
        # Not run, but a reader copies it: it must at least be a shell script.
        syntax = subprocess.run(["bash", "-n"], input=block.text, capture_output=True, text=True)
        if syntax.returncode != 0:
            faults.append(f"{where}: the shell block does not parse:\n{tail(syntax.stderr)}")
    elif not block.language and looks_like_commands(block):
        faults.append(f"{where}: a block of commands says neither console (the docs test runs it) nor sh "
                      "(shown only): mark its fence (docs/writing-docs.md)")
    elif not block.language and block.text.lstrip().startswith(("{", "[")):
        faults.append(f"{where}: a JSON example must be marked json (docs/writing-docs.md)")


def needs_folder(block):
    return (block.language in ("console", "stage") or block.option("file") is not None or
            (block.language == "json" and bool({"scenario", "level-data"} & set(block.words))))


def check_file(path, build_tree, files, keep):
    """Every fault of one Markdown file, as lines to print."""
    name = str(path.relative_to(ROOT)) if path.is_relative_to(ROOT) else str(path)
    blocks = read_blocks(path.read_text())
    faults = []
    folder = None
    try:
        for block in blocks:
            if folder is None and needs_folder(block):
                folder = Folder(build_tree, files)
            check_block(folder, name, block, faults)
    finally:
        if folder is not None:
            kept = keep and bool(faults)
            folder.close(remove=not kept)
            if kept:
                faults.append(f"its folder is kept: {folder.path}")
    return name, len(blocks), faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build-tree", type=Path, default=ROOT / "build" / "debug",
                        help="the build folder whose programs the commands run (build/debug unless given)")
    parser.add_argument("--jobs", type=int, default=4, help="files checked at once")
    parser.add_argument("--keep", action="store_true", help="keep the folders of files with faults")
    parser.add_argument("files", nargs="*", type=Path)
    arguments = parser.parse_args()
    build_tree = arguments.build_tree.resolve()
    if not (build_tree / "src" / "app" / "thaw-sim").exists():
        print(f"check-docs: {build_tree} has no src/app/thaw-sim: build it first", file=sys.stderr)
        return 2
    paths = [p.resolve() for p in arguments.files] or [ROOT / "README.md", *sorted((ROOT / "docs").glob("*.md"))]
    files = repository_files()
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=arguments.jobs) as pool:
        checks = [pool.submit(check_file, path, build_tree, files, arguments.keep) for path in paths]
        for check in checks:
            name, count, faults = check.result()
            if faults:
                failed += 1
                print(f"FAIL {name}")
                for fault in faults:
                    print("  " + fault.replace("\n", "\n  "))
            else:
                print(f"ok   {name} ({count} blocks)")
    print(f"{len(paths) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
