#!/usr/bin/env python3
"""Cuts the game's fonts down to the characters it shows and writes them to assets/Fonts.

    tools/make-fonts.py [--out DIR]     write every font (default: assets/Fonts)
    tools/make-fonts.py --check [DIR]   check that the fonts in DIR are what this tool writes, and that
                                        every character the game shows has a glyph

Beside the fonts it writes Advances.json: for each face, its units per em and how far each of its
characters moves the pen, which the game reads where it sets letters in slots of their own.

The characters shown are those of the localization tables (assets/Localization/*.csv), of the levels'
names (assets/LevelData/*.json) and of the string literals in src/ (the icons on the buttons, the ordinal
sign after a level's number), with printable ASCII for the numbers and names put together in code. Each
DejaVu face (Debian's fonts-dejavu-core) keeps the glyphs for which the game would pick it: the regular
and the bold face all they have, the mono and serif faces only what the faces before them lack (and
they are left out when that is nothing). A character no face has stops the tool with the file and line
that use it. Hints, kerning and substitution tables go: the game's text is drawn by stb_truetype, which
reads none of them. Run it again after adding a text, and commit the fonts with the script.

Needs the Debian packages fonttools (pyftsubset) and fonts-dejavu-core.
"""

import argparse
import filecmp
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DEFAULT_OUT = ROOT / "assets" / "Fonts"
SOURCE = Path("/usr/share/fonts/truetype/dejavu")
LICENSE = Path("/usr/share/doc/fonts-dejavu-core/copyright")
# The face each text names, then the faces a character it lacks is taken from, in the game's order.
FACES = ["DejaVuSans", "DejaVuSans-Bold", "DejaVuSansMono", "DejaVuSerif"]
FALLBACKS = ["DejaVuSans", "DejaVuSansMono", "DejaVuSerif"]
SHOWN_FROM = ["DejaVuSans", "DejaVuSans-Bold"]
# Each written face's advance widths, by character.
ADVANCES = "Advances.json"

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
ESCAPE = re.compile(r"\\(u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|x[0-9A-Fa-f]{2}|.)")


def decode_literal(body):
    """The text of a C++ string literal's body; byte escapes are read as UTF-8."""
    out = bytearray()
    at = 0
    for match in ESCAPE.finditer(body):
        out += body[at:match.start()].encode("utf-8")
        code = match.group(1)
        if code[0] in "uU":
            out += chr(int(code[1:], 16)).encode("utf-8")
        elif code[0] == "x":
            out.append(int(code[1:], 16))
        at = match.end()
    out += body[at:].encode("utf-8")
    return out.decode("utf-8", errors="replace")


def shown_characters():
    """Every character the game may show, each with the first place that shows it."""
    places = {}

    def add(text, place):
        for character in text:
            # The byte order mark a reader skips is no character shown.
            if character >= " " and character not in "\x7f\ufeff":
                places.setdefault(character, place)

    for code in range(0x20, 0x7F):
        places.setdefault(chr(code), "printable ASCII")
    for table in sorted((ROOT / "assets" / "Localization").glob("*.csv")):
        for number, line in enumerate(table.read_text(encoding="utf-8-sig").splitlines(), 1):
            add(line, f"{table.relative_to(ROOT)}:{number}")
    for level in sorted((ROOT / "assets" / "LevelData").glob("*.json")):
        add(json.loads(level.read_text(encoding="utf-8")).get("displayName", ""),
            f"{level.relative_to(ROOT)}: displayName")
    for source in sorted((ROOT / "src").rglob("*")):
        if source.suffix not in (".h", ".cpp"):
            continue
        text = source.read_text(encoding="utf-8")
        code = COMMENT.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)
        for match in LITERAL.finditer(code):
            number = code.count("\n", 0, match.start()) + 1
            add(decode_literal(match.group(1)), f"{source.relative_to(ROOT)}:{number}")
    return places


def tables_of(data):
    """Where each table of a TrueType font starts, by tag."""
    return {data[12 + 16 * i:16 + 16 * i]: struct.unpack(">I", data[20 + 16 * i:24 + 16 * i])[0]
            for i in range(struct.unpack(">H", data[4:6])[0])}


def cmap_of(path):
    """The characters a TrueType font maps to glyphs."""
    return set(glyphs_of(path))


def glyphs_of(path):
    """The glyph of every character a TrueType font maps, read from its Unicode cmap subtable (format 12
    or 4) here rather than with fontTools, whose module lives with Debian's own Python only."""
    data = path.read_bytes()
    cmap = tables_of(data)[b"cmap"]
    subtables = {}
    for i in range(struct.unpack(">H", data[cmap + 2:cmap + 4])[0]):
        platform, encoding, offset = struct.unpack(">HHI", data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
        subtables[(platform, encoding)] = cmap + offset
    characters = {}
    if (3, 10) in subtables:
        at = subtables[(3, 10)]
        for group in range(struct.unpack(">I", data[at + 12:at + 16])[0]):
            first, last, glyph = struct.unpack(">III", data[at + 16 + 12 * group:at + 28 + 12 * group])
            characters.update((c, glyph + c - first) for c in range(first, last + 1) if glyph + c - first)
        return characters
    at = subtables[(3, 1)]
    segments = struct.unpack(">H", data[at + 6:at + 8])[0] // 2
    ends = struct.unpack(f">{segments}H", data[at + 14:at + 14 + 2 * segments])
    starts_at = at + 16 + 2 * segments
    starts = struct.unpack(f">{segments}H", data[starts_at:starts_at + 2 * segments])
    deltas = struct.unpack(f">{segments}h", data[starts_at + 2 * segments:starts_at + 4 * segments])
    ranges_at = starts_at + 4 * segments
    offsets = struct.unpack(f">{segments}H", data[ranges_at:ranges_at + 2 * segments])
    for s, (start, end, delta, offset) in enumerate(zip(starts, ends, deltas, offsets)):
        for c in range(start, end + 1):
            if c == 0xFFFF:
                continue
            if offset == 0:
                glyph = (c + delta) & 0xFFFF
            else:
                where = ranges_at + 2 * s + offset + 2 * (c - start)
                glyph = struct.unpack(">H", data[where:where + 2])[0]
                glyph = (glyph + delta) & 0xFFFF if glyph else 0
            if glyph:
                characters[c] = glyph
    return characters


def advances_of(path):
    """How far each character a font maps moves the pen, in the font's units, with its units per em: the
    game lays a word's letters out in slots of their own from these (the level title)."""
    data = path.read_bytes()
    tables = tables_of(data)
    units_per_em = struct.unpack(">H", data[tables[b"head"] + 18:tables[b"head"] + 20])[0]
    metrics = struct.unpack(">H", data[tables[b"hhea"] + 34:tables[b"hhea"] + 36])[0]
    hmtx = tables[b"hmtx"]
    widths = [struct.unpack(">H", data[hmtx + 4 * i:hmtx + 4 * i + 2])[0] for i in range(metrics)]
    advances = {code: widths[min(glyph, metrics - 1)] for code, glyph in sorted(glyphs_of(path).items())}
    return {"unitsPerEm": units_per_em, "advances": {str(code): width for code, width in advances.items()}}


def missing(places, cmaps):
    """The characters neither face a text is shown in nor any fallback has, as lines of a report."""
    lines = []
    for character, place in sorted(places.items()):
        for face in SHOWN_FROM:
            chain = [face] + [f for f in FALLBACKS if f != face]
            if not any(ord(character) in cmaps[f] for f in chain):
                lines.append(f"{place}: U+{ord(character):04X} '{character}' has no glyph in {face} "
                             "or its fallbacks")
                break
    return lines


def glyphs_per_face(places, cmaps):
    """The characters each face must keep: those for which it is the first face of some text's chain
    that has them. A face nothing falls back to keeps nothing and is left out."""
    kept = {face: set() for face in FACES}
    for character in places:
        for face in SHOWN_FROM:
            chain = [face] + [f for f in FALLBACKS if f != face]
            first = next((f for f in chain if ord(character) in cmaps[f]), None)
            if first is not None:
                kept[first].add(character)
    return kept


def write(out):
    """Writes the fonts and their licence into `out`; False with a report when a character has no glyph."""
    for needed in [SOURCE / f"{face}.ttf" for face in FACES] + [LICENSE]:
        if not needed.exists():
            print(f"make-fonts: {needed} is missing (apt-get install fonts-dejavu-core)", file=sys.stderr)
            return False
    if shutil.which("pyftsubset") is None:
        print("make-fonts: pyftsubset is not installed (apt-get install fonttools)", file=sys.stderr)
        return False
    places = shown_characters()
    cmaps = {face: cmap_of(SOURCE / f"{face}.ttf") for face in FACES}
    report = missing(places, cmaps)
    if report:
        print("make-fonts: characters the game shows that no font can draw:", file=sys.stderr)
        for line in report:
            print("  " + line, file=sys.stderr)
        return False
    out.mkdir(parents=True, exist_ok=True)
    # The file's time stamp is the source's, so that every run writes the same bytes.
    environment = dict(os.environ, SOURCE_DATE_EPOCH="0")
    for face, characters in glyphs_per_face(places, cmaps).items():
        target = out / f"{face}.ttf"
        if not characters:
            target.unlink(missing_ok=True)
            continue
        unicodes = ",".join(f"U+{ord(c):04X}" for c in sorted(characters))
        subprocess.run(["pyftsubset", str(SOURCE / f"{face}.ttf"), f"--unicodes={unicodes}",
                        f"--output-file={target}", "--no-hinting", "--layout-features=",
                        "--drop-tables+=GSUB,GPOS,GDEF,kern,FFTM", "--name-IDs=0,1,2,3,4,5,6"],
                       check=True, env=environment)
    shutil.copyfile(LICENSE, out / "LICENSE")
    faces = {face: advances_of(out / f"{face}.ttf") for face in FACES if (out / f"{face}.ttf").exists()}
    (out / ADVANCES).write_text(json.dumps(faces, separators=(",", ":")) + "\n", encoding="utf-8")
    return True


def check(folder):
    with tempfile.TemporaryDirectory() as scratch:
        if not write(Path(scratch)):
            return False
        names = [f"{face}.ttf" for face in FACES] + ["LICENSE", ADVANCES]
        differ = [name for name in names
                  if (folder / name).exists() != (Path(scratch) / name).exists() or
                  ((folder / name).exists() and
                   not filecmp.cmp(folder / name, Path(scratch) / name, shallow=False))]
    for name in differ:
        print(f"make-fonts: {folder / name} is not what the tool writes; run tools/make-fonts.py",
              file=sys.stderr)
    return not differ


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=DEFAULT_OUT, help="the folder to write the fonts to")
    parser.add_argument("--check", nargs="?", type=Path, const=DEFAULT_OUT, metavar="DIR",
                        help="check the fonts in DIR instead of writing them")
    arguments = parser.parse_args()
    if arguments.check is not None:
        return 0 if check(arguments.check) else 1
    if not write(arguments.out):
        return 1
    written = [arguments.out / f"{face}.ttf" for face in FACES if (arguments.out / f"{face}.ttf").exists()]
    print(f"make-fonts: {len(written)} fonts, {sum(f.stat().st_size for f in written)} bytes, "
          f"in {arguments.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
