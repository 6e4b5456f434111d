#!/usr/bin/env python3
"""Draws the game's textures from shapes alone and writes them as RGBA PNG files.

    tools/make-textures.py [--out DIR]     write every texture (default: assets/Textures)
    tools/make-textures.py --check [DIR]   check that the written files are what this tool draws

Every picture is white or near white where the scene tints it (particles take their colour from their
emitter, markers from their material), drawn with soft anti-aliased edges, in power-of-two sizes. Pixels
the shape does not cover keep the shape's colour at no opacity, so that filtering never darkens an edge.
Run it again after changing a texture and commit the files with the script. Python 3's standard library
only: the PNG files are written with zlib and struct.
"""

import argparse
import math
import random
import struct
import sys
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DEFAULT_OUT = ROOT / "assets" / "Textures"


# --- Pictures -------------------------------------------------------------------------------------------


class Picture:
    """Straight-alpha RGBA floats, row 0 at the top. Shapes are drawn in units where the picture spans
    -1...1 across and -1 (bottom) ... 1 (top) up, whatever its size in pixels."""

    def __init__(self, width, height, bleed):
        self.width = width
        self.height = height
        self.pixel = 2.0 / min(width, height)  # One pixel in drawing units.
        self.rgba = [[bleed[0], bleed[1], bleed[2], 0.0] for _ in range(width * height)]

    def points(self):
        for row in range(self.height):
            y = 1.0 - (row + 0.5) * 2.0 / self.height
            for column in range(self.width):
                x = (column + 0.5) * 2.0 / self.width - 1.0
                yield row * self.width + column, x, y

    def paint(self, layer):
        """Lays `layer(x, y) -> (r, g, b, a)` over what is there."""
        for index, x, y in self.points():
            r, g, b, a = layer(x, y)
            if a <= 0.0:
                continue
            a = min(a, 1.0)
            below = self.rgba[index]
            out = a + below[3] * (1.0 - a)
            keep = below[3] * (1.0 - a) / out
            self.rgba[index] = [r * a / out + below[0] * keep, g * a / out + below[1] * keep,
                                b * a / out + below[2] * keep, out]

    def to_bytes(self):
        out = bytearray()
        for pixel in self.rgba:
            out.extend(max(0, min(255, int(round(c * 255.0)))) for c in pixel)
        return bytes(out)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def clamp(x, low=0.0, high=1.0):
    return max(low, min(high, x))


def smoothstep(edge0, edge1, x):
    t = clamp((x - edge0) / (edge1 - edge0))
    return t * t * (3.0 - 2.0 * t)


def cover(distance, pixel):
    """How much of a pixel a shape covers, from the signed distance to its edge (inside < 0)."""
    return clamp(0.5 - distance / pixel)


def segment_distance(x, y, ax, ay, bx, by):
    px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
    t = clamp((px * dx + py * dy) / (dx * dx + dy * dy))
    return math.hypot(px - dx * t, py - dy * t)


def polygon_distance(x, y, corners):
    """Signed distance to a closed polygon (inside < 0)."""
    distance = float("inf")
    inside = False
    for i, (ax, ay) in enumerate(corners):
        bx, by = corners[i - 1]
        distance = min(distance, segment_distance(x, y, ax, ay, bx, by))
        if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
            inside = not inside
    return -distance if inside else distance


def rounded_box_distance(x, y, half_width, half_height, radius):
    qx = abs(x) - half_width + radius
    qy = abs(y) - half_height + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


class PeriodicNoise:
    """Smooth value noise on 0...1 × 0...1 that repeats across (u), on a grid of `across` × `up` cells."""

    def __init__(self, rng, across, up):
        self.across, self.up = across, up
        self.values = [[rng.random() for _ in range(across)] for _ in range(up + 1)]

    def __call__(self, u, v):
        x, y = (u % 1.0) * self.across, clamp(v) * self.up
        column, row = int(x), min(int(y), self.up - 1)
        tx, ty = smoothstep(0.0, 1.0, x - column), smoothstep(0.0, 1.0, y - row)
        left, right = column % self.across, (column + 1) % self.across
        low = self.values[row][left] + (self.values[row][right] - self.values[row][left]) * tx
        high = self.values[row + 1][left] + (self.values[row + 1][right] - self.values[row + 1][left]) * tx
        return low + (high - low) * ty


# --- The textures ---------------------------------------------------------------------------------------

WHITE = (1.0, 1.0, 1.0)
ICE = (0.86, 0.95, 1.0)
FROST_SHADOW = (0.16, 0.32, 0.55)


def tile_arrow():
    """The arrow on an auto tile, pointing to the top of the picture (the tile's +z): a white, rounded
    arrow with a soft shadow of deep ice under it, so it reads on the pale blue tile."""
    picture = Picture(128, 128, WHITE)
    arrow = [(0.0, 0.78), (0.6, 0.12), (0.22, 0.12), (0.22, -0.72), (-0.22, -0.72), (-0.22, 0.12),
             (-0.6, 0.12)]
    rounding = 0.07

    def shape(x, y):
        return polygon_distance(x, y, arrow) - rounding

    def shadow(x, y):
        d = shape(x, y + 0.06)
        return FROST_SHADOW + (0.45 * (1.0 - smoothstep(-0.04, 0.14, d)),)

    def body(x, y):
        # A little cooler towards the tail, as if lit from the point.
        colour = mix(WHITE, ICE, clamp((0.78 - y) / 1.5))
        return colour + (cover(shape(x, y), picture.pixel),)

    picture.paint(shadow)
    picture.paint(body)
    return picture


def tile_glow():
    """The glow of the panel under a tile: a rounded square of light, brightest along its rim and
    fading softly outwards (the material keeps it faint)."""
    picture = Picture(128, 128, WHITE)

    def glow(x, y):
        d = rounded_box_distance(x, y, 0.8, 0.8, 0.28)
        rim = math.exp(-(((d + 0.06) / 0.11) ** 2))  # A band of light just inside the edge.
        fill = 0.3 * (1.0 - smoothstep(-0.06, 0.02, d))
        return mix(ICE, WHITE, clamp(rim)) + (clamp(fill + rim),)

    picture.paint(glow)
    return picture


def valid_move_dot():
    """The marker on a cell a move can reach: a white dot in a ring of pale ice, with a soft halo."""
    picture = Picture(64, 64, WHITE)
    pixel = picture.pixel

    def halo(x, y):
        r = math.hypot(x, y)
        return (0.6, 0.84, 1.0, 0.5 * (1.0 - smoothstep(0.62, 0.98, r)))

    def ring(x, y):
        r = math.hypot(x, y)
        return (0.7, 0.9, 1.0, cover(r - 0.68, pixel))

    def dot(x, y):
        r = math.hypot(x, y)
        return WHITE + (cover(r - 0.5, pixel),)

    for layer in (halo, ring, dot):
        picture.paint(layer)
    return picture


def title_snowfield():
    """The round snowdrift under the title board. The picture wraps round the squashed sphere it lies
    on: across is once around, from the back (left and right edges, which meet); up is from the
    bottom pole to the top one, so the upper half is the drift seen from above, its top row the very
    middle. Rings of wind-blown ripples run around the middle, the rim shades to blue, and glints of
    frost are scattered over it. Everything repeats across, so the seam does not show."""
    width, height = 512, 256
    picture = Picture(width, height, WHITE)
    rng = random.Random(1225)
    # Ripples: a few waves around the drift, each bent as it goes round so that no ring is round.
    waves = [(rng.uniform(12.0, 22.0), rng.uniform(0.0, 6.3), rng.randint(3, 7), rng.uniform(0.0, 6.3),
              rng.uniform(0.012, 0.028)) for _ in range(4)]
    patches = PeriodicNoise(rng, 16, 8)
    # Glints: (across, up, size), up only on the upper half, away from the squeezed middle.
    glints = [(rng.random(), rng.uniform(0.53, 0.88), rng.uniform(0.6, 1.4)) for _ in range(300)]
    pixel_u, pixel_v = 1.0 / width, 1.0 / height

    def snow(x, y):
        u = (x + 1.0) / 2.0
        v = (y + 1.0) / 2.0
        latitude = abs(v - 0.5) * 2.0  # 0 at the rim, 1 at the middle of the drift.
        ripple = 0.0
        for frequency, phase, turns, bend_phase, bend in waves:
            bent = v + bend * math.sin(2.0 * math.pi * turns * u + bend_phase)
            ripple += math.sin(2.0 * math.pi * frequency * bent + phase)
        ripple /= len(waves)
        # Brighter on top, shaded along the rim where the drift falls away; blown patches here and there.
        light = 0.86 + 0.08 * smoothstep(0.0, 0.55, latitude) + 0.025 * ripple + 0.05 * (patches(u, v) - 0.5)
        colour = mix((0.7, 0.83, 0.96), (0.98, 0.99, 1.0), smoothstep(0.0, 0.4, latitude))
        return tuple(clamp(c * light) for c in colour) + (1.0,)

    picture.paint(snow)

    # The glints go on as small soft stars, drawn wider where the picture is squeezed round the sphere
    # (towards the middle) and taller where it is squeezed into the rim, so that they look round from
    # above; each is drawn once, and on both sides of the seam when it is near.
    for gu, gv, size in glints:
        slope = math.tan((gv - 0.5) * math.pi)
        wide, tall = max(1.0, slope), max(1.0, 1.0 / slope)
        radius_px = 1.3 * size
        column0 = int(gu * width)
        row0 = int((1.0 - gv) * height)
        reach_across = int(radius_px * 3 * wide) + 2
        reach_up = int(radius_px * 3 * tall) + 2
        for row in range(max(0, row0 - reach_up), min(height, row0 + reach_up + 1)):
            for step in range(-reach_across, reach_across + 1):
                column = (column0 + step) % width
                du = ((column + 0.5) * pixel_u - gu + 0.5) % 1.0 - 0.5
                dv = (1.0 - (row + 0.5) * pixel_v) - gv
                dx, dy = du / pixel_u / wide, dv / pixel_v / tall
                r = math.hypot(dx, dy)
                core = math.exp(-((r / radius_px) ** 2))
                rays = math.exp(-abs(dx) / 0.6) * math.exp(-abs(dy) / (2.2 * radius_px)) + \
                    math.exp(-abs(dy) / 0.6) * math.exp(-abs(dx) / (2.2 * radius_px))
                a = clamp(core + 0.5 * rays) * 0.85
                if a < 0.004:
                    continue
                below = picture.rgba[row * width + column]
                picture.rgba[row * width + column] = [c + (1.0 - c) * a for c in below[:3]] + [1.0]
    return picture


def snowflake():
    """A six-armed snowflake with little branches on every arm, in a faint glow."""
    picture = Picture(64, 64, WHITE)
    pixel = picture.pixel
    strokes = []
    for arm in range(6):
        angle = math.pi / 2.0 + arm * math.pi / 3.0
        cx, cy = math.cos(angle), math.sin(angle)
        strokes.append((0.0, 0.0, 0.86 * cx, 0.86 * cy, 0.075))
        for along, length in ((0.42, 0.3), (0.64, 0.2)):
            bx, by = along * cx, along * cy
            for side in (-1.0, 1.0):
                branch = angle + side * math.pi / 3.0
                strokes.append((bx, by, bx + length * math.cos(branch), by + length * math.sin(branch), 0.06))

    def distance(x, y):
        d = min(segment_distance(x, y, ax, ay, bx, by) - w for ax, ay, bx, by, w in strokes)
        return min(d, math.hypot(x, y) - 0.16)

    def glow(x, y):
        return ICE + (0.35 * math.exp(-max(distance(x, y), 0.0) / 0.08),)

    def flake(x, y):
        return WHITE + (cover(distance(x, y), pixel),)

    picture.paint(glow)
    picture.paint(flake)
    return picture


def glint():
    """The twinkle of frost on a resting tile: a bright point with four thin rays."""
    picture = Picture(64, 64, WHITE)

    def star(x, y):
        r = math.hypot(x, y)
        core = math.exp(-((r / 0.16) ** 2))
        halo = 0.35 * math.exp(-((r / 0.45) ** 2))
        rays = 0.0
        for along, across in ((x, y), (y, x)):
            fade = clamp(1.0 - abs(along)) ** 2
            rays += fade * math.exp(-((across / (0.025 + 0.05 * fade)) ** 2))
        return WHITE + (clamp(core + halo + rays),)

    picture.paint(star)
    return picture


def ember():
    """A hot spark over a hazard: a round glow with a bright heart (its colour comes from its emitter)."""
    picture = Picture(32, 32, WHITE)

    def spark(x, y):
        r = math.hypot(x, y)
        heart = math.exp(-((r / 0.32) ** 2))
        glow = 0.55 * math.exp(-((r / 0.62) ** 2)) * (1.0 - smoothstep(0.8, 1.0, r))
        colour = mix((1.0, 0.93, 0.8), WHITE, heart)
        return colour + (clamp(heart + glow),)

    picture.paint(spark)
    return picture


def sparkle():
    """The burst of a picked-up cherry or deko: a plump five-pointed star in a soft glow."""
    picture = Picture(64, 64, WHITE)
    pixel = picture.pixel
    star = []
    for point in range(10):
        angle = math.pi / 2.0 + point * math.pi / 5.0
        reach = 0.8 if point % 2 == 0 else 0.38
        star.append((reach * math.cos(angle), reach * math.sin(angle) - 0.04))

    def distance(x, y):
        return polygon_distance(x, y, star) - 0.06

    def glow(x, y):
        return WHITE + (0.4 * math.exp(-max(distance(x, y), 0.0) / 0.1),)

    def body(x, y):
        return WHITE + (cover(distance(x, y), pixel),)

    picture.paint(glow)
    picture.paint(body)
    return picture


TEXTURES = {
    "TileArrow": tile_arrow,
    "TileGlow": tile_glow,
    "ValidMoveDot": valid_move_dot,
    "TitleSnowfield": title_snowfield,
    "Snowflake": snowflake,
    "Glint": glint,
    "Ember": ember,
    "Sparkle": sparkle,
}


# --- PNG ------------------------------------------------------------------------------------------------


def png_bytes(width, height, rgba):
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))

    stride = width * 4
    rows = b"".join(b"\x00" + rgba[row * stride:(row + 1) * stride] for row in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8 bits, RGBA, no interlace.
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + \
        chunk(b"IEND", b"")


def read_png(path):
    """(width, height, RGBA bytes) of an 8-bit RGBA PNG without interlacing; raises ValueError else."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    at, header, compressed = 8, None, b""
    while at + 8 <= len(data):
        length, tag = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if tag == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif tag == b"IDAT":
            compressed += body
        at += 12 + length
    if header is None:
        raise ValueError("no IHDR chunk")
    width, height, depth, kind, _, _, interlace = header
    if depth != 8 or kind != 6 or interlace != 0:
        raise ValueError("not 8-bit RGBA without interlacing")
    raw = zlib.decompress(compressed)
    stride = width * 4
    out = bytearray()
    previous = bytearray(stride)
    for row in range(height):
        start = row * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            corner = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        out += line
        previous = line
    return width, height, bytes(out)


def is_power_of_two(n):
    return n > 0 and n & (n - 1) == 0


def check(folder):
    """Each texture is there, an RGBA PNG of power-of-two sizes, and (within one step of rounding, which
    another machine's maths may take) what this tool draws."""
    faults = []
    for name, draw in TEXTURES.items():
        path = folder / f"{name}.png"
        if not path.exists():
            faults.append(f"{path}: missing; run tools/make-textures.py")
            continue
        try:
            width, height, pixels = read_png(path)
        except (ValueError, zlib.error, struct.error) as error:
            faults.append(f"{path}: {error}")
            continue
        if not (is_power_of_two(width) and is_power_of_two(height)):
            faults.append(f"{path}: {width} x {height} is not a power of two each way")
        picture = draw()
        if (width, height) != (picture.width, picture.height):
            faults.append(f"{path}: {width} x {height}, but the tool draws "
                          f"{picture.width} x {picture.height}")
            continue
        drawn = picture.to_bytes()
        worst = max((abs(a - b), i) for i, (a, b) in enumerate(zip(pixels, drawn)))
        if worst[0] > 1:
            at = worst[1] // 4
            faults.append(f"{path}: pixel ({at % width}, {at // width}) differs from what the tool draws; "
                          "run tools/make-textures.py")
    for fault in faults:
        print(f"make-textures: {fault}", file=sys.stderr)
    return not faults


def main():
    parser = argparse.ArgumentParser(description="Draws the game's textures into PNG files.")
    parser.add_argument("--out", type=Path, default=DEFAULT_OUT,
                        help="folder to write (default: %(default)s)")
    parser.add_argument("--check", nargs="?", type=Path, const=DEFAULT_OUT, metavar="DIR",
                        help="check the files in DIR instead of writing them")
    arguments = parser.parse_args()
    if arguments.check is not None:
        return 0 if check(arguments.check) else 1
    arguments.out.mkdir(parents=True, exist_ok=True)
    for name, draw in TEXTURES.items():
        picture = draw()
        path = arguments.out / f"{name}.png"
        path.write_bytes(png_bytes(picture.width, picture.height, picture.to_bytes()))
        print(f"{path} ({picture.width} x {picture.height})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
