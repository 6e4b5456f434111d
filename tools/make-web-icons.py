#!/usr/bin/env python3
"""Draws the web app's icons (the home-screen picture of the game) and writes them as PNG files.

    tools/make-web-icons.py [--out DIR]     write every icon (default: web/site/icons)
    tools/make-web-icons.py --check [DIR]   check that the written files are what this tool draws

A white snowflake on a rounded square of the title's ice blue, anti-aliased, at the sizes a web app
manifest asks for; the square fills the whole picture ("maskable"), with the flake inside the safe circle.
Python 3's standard library only.
"""

import argparse
import math
import struct
import sys
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DEFAULT_OUT = ROOT / "web" / "site" / "icons"
SIZES = (192, 512)
TOP = (0.42, 0.72, 0.93)
BOTTOM = (0.16, 0.43, 0.74)


def segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy))


def flake_strokes():
    lines = []
    for arm in range(6):
        angle = math.pi / 2 + arm * math.pi / 3
        ux, uy = math.cos(angle), math.sin(angle)
        lines.append((0.0, 0.0, 0.30 * ux, 0.30 * uy))
        for along, length in ((0.13, 0.09), (0.22, 0.07)):
            px, py = along * ux, along * uy
            for side in (-1, 1):
                turn = angle + side * math.pi / 3
                lines.append((px, py, px + length * math.cos(turn), py + length * math.sin(turn)))
    return lines


def draw(size):
    lines = flake_strokes()
    rows = []
    pixel = 2.0 / size
    for row in range(size):
        line = bytearray([0])
        for column in range(size):
            x = (column + 0.5) / size * 2.0 - 1.0
            y = 1.0 - (row + 0.5) / size * 2.0
            t = (y + 1.0) / 2.0
            colour = [BOTTOM[i] + (TOP[i] - BOTTOM[i]) * t for i in range(3)]
            distance = min(segment_distance(x, y, *stroke) for stroke in lines) - 0.035
            ink = max(0.0, min(1.0, 0.5 - distance / pixel))
            colour = [c + (1.0 - c) * ink for c in colour]
            line += bytes(int(round(c * 255)) for c in colour) + b"\xff"
        rows.append(bytes(line))
    raw = b"".join(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", type=Path, default=DEFAULT_OUT)
    parser.add_argument("--check", nargs="?", const=DEFAULT_OUT, type=Path, metavar="DIR")
    options = parser.parse_args()
    folder = options.check or options.out
    faults = 0
    for size in SIZES:
        path = folder / f"icon-{size}.png"
        picture = draw(size)
        if options.check:
            if not path.exists() or path.read_bytes() != picture:
                print(f"{path}: not what tools/make-web-icons.py draws; run it again", file=sys.stderr)
                faults += 1
        else:
            folder.mkdir(parents=True, exist_ok=True)
            path.write_bytes(picture)
            print(path)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
