#!/usr/bin/env python3
"""Writes the zeros' faces into assets/Textures/ as RGBA PNG files, one for each state of the face's
animation: ZeroFaceIdle, ZeroFaceBlink, ZeroFaceAlarm. The shapes are drawn from distance functions, four
samples a pixel a side, so the edges are smooth; every run writes the same files. (The zeros' bodies and
markers come from tools/make-textures.py.)

    ./tools/make-zero-textures.py           write them
    ./tools/make-zero-textures.py --check   check that the committed files are what this tool draws
"""
import math
import pathlib
import struct
import sys
import zlib

SIZE = 128
SAMPLES = 4
OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Textures"

INK = (24, 52, 92)  # Deep ice blue.
WHITE = (255, 255, 255)
BLUSH = (255, 150, 170)


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def arc(cx, cy, radius, thickness, start, end):
    """A stroke along a circle from angle `start` to `end` (degrees, 0 to the right, counter-clockwise)."""

    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - radius) > thickness / 2:
            return False
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return start <= a <= end if start <= end else a >= start or a <= end

    return inside


def draw(layers):
    """`layers`: (shape, colour, opacity) painted in order over a clear picture; y runs upward."""
    pixels = bytearray()
    for row in range(SIZE):
        for column in range(SIZE):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (column + (sx + 0.5) / SAMPLES) / SIZE
                    y = 1.0 - (row + (sy + 0.5) / SAMPLES) / SIZE
                    cr = cg = cb = ca = 0.0
                    for shape, colour, opacity in layers:
                        if shape(x, y):
                            cr = cr * (1 - opacity) + colour[0] * opacity
                            cg = cg * (1 - opacity) + colour[1] * opacity
                            cb = cb * (1 - opacity) + colour[2] * opacity
                            ca = ca * (1 - opacity) + opacity
                    # Colour weighted by opacity, so edges against clear keep their colour.
                    r, g, b, a = r + cr * ca, g + cg * ca, b + cb * ca, a + ca
            n = SAMPLES * SAMPLES
            if a > 0:
                pixels += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
            else:
                pixels += bytes((255, 255, 255, 0))
    return bytes(pixels)


def write_png(path, rgba):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    rows = b"".join(b"\x00" + rgba[y * SIZE * 4:(y + 1) * SIZE * 4] for y in range(SIZE))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


def cheeks():
    return [(ellipse(0.22, 0.40, 0.08, 0.05), BLUSH, 0.55), (ellipse(0.78, 0.40, 0.08, 0.05), BLUSH, 0.55)]


def open_eyes(height):
    layers = []
    for cx in (0.34, 0.66):
        layers.append((ellipse(cx, 0.56, 0.075, height), INK, 1.0))
        layers.append((ellipse(cx + 0.025, 0.56 + height * 0.45, 0.025, 0.025), WHITE, 1.0))
    return layers


FACES = {
    "ZeroFaceIdle": open_eyes(0.1) + cheeks() + [(arc(0.5, 0.40, 0.09, 0.035, 200, 340), INK, 1.0)],
    "ZeroFaceBlink": [(arc(cx, 0.58, 0.07, 0.035, 200, 340), INK, 1.0) for cx in (0.34, 0.66)]
    + cheeks()
    + [(arc(0.5, 0.40, 0.09, 0.035, 200, 340), INK, 1.0)],
    "ZeroFaceAlarm": [
        (ellipse(0.34, 0.58, 0.1, 0.12), WHITE, 1.0),
        (ellipse(0.66, 0.58, 0.1, 0.12), WHITE, 1.0),
        (ellipse(0.34, 0.57, 0.05, 0.06), INK, 1.0),
        (ellipse(0.66, 0.57, 0.05, 0.06), INK, 1.0),
        (ellipse(0.5, 0.33, 0.06, 0.07), INK, 1.0),
        (ellipse(0.86, 0.78, 0.045, 0.07), (150, 210, 255), 0.9),
    ],
}

def read_pixels(path):
    """The RGBA pixels of a PNG this tool wrote (one IDAT stream, rows without filters)."""
    data = path.read_bytes()
    at, stream = 8, b""
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        if kind == b"IDAT":
            stream += data[at + 8:at + 8 + length]
        at += 12 + length
    rows = zlib.decompress(stream)
    stride = SIZE * 4 + 1
    if len(rows) != stride * SIZE or any(rows[y * stride] != 0 for y in range(SIZE)):
        raise ValueError("not a picture as this tool writes them")
    return b"".join(rows[y * stride + 1:(y + 1) * stride] for y in range(SIZE))


def check():
    faults = []
    for name, layers in FACES.items():
        path = OUT / f"{name}.png"
        try:
            pixels = read_pixels(path)
        except (OSError, ValueError, zlib.error, struct.error) as error:
            faults.append(f"{path}: {error}")
            continue
        # One step of rounding is allowed: another machine's maths may take it.
        if max(abs(a - b) for a, b in zip(pixels, draw(layers))) > 1:
            faults.append(f"{path}: differs from what the tool draws; run tools/make-zero-textures.py")
    for fault in faults:
        print(f"make-zero-textures: {fault}", file=sys.stderr)
    return not faults


def main():
    if sys.argv[1:] == ["--check"]:
        return 0 if check() else 1
    OUT.mkdir(parents=True, exist_ok=True)
    for name, layers in FACES.items():
        write_png(OUT / f"{name}.png", draw(layers))
        print(f"wrote {OUT / name}.png")
    return 0


if __name__ == "__main__":
    sys.exit(main())
