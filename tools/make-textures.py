#!/usr/bin/env python3
"""Draws the game's textures from shapes alone and writes them as RGBA PNG files.

    tools/make-textures.py [--out DIR]     write every texture (default: assets/Textures)
    tools/make-textures.py --check [DIR]   check that the written files are what this tool draws

The material's colour multiplies every picture, so where the scene tints one it is drawn in white and
greys (particles take their colour from their emitter, tiles, hazards, coins and cherries from their
material), and in colour only where the picture itself must say something (a zero's overheated red, the
golden mark of the selected zero). All are drawn with soft anti-aliased edges, in power-of-two sizes. Pixels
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
    """The marker on a cell a move can reach: a white dot in a ring of deep ice blue, so that it shows on
    the pale floor, with a soft halo."""
    picture = Picture(64, 64, WHITE)
    pixel = picture.pixel

    def halo(x, y):
        r = math.hypot(x, y)
        return (0.6, 0.84, 1.0, 0.6 * (1.0 - smoothstep(0.7, 0.98, r)))

    def ring(x, y):
        r = math.hypot(x, y)
        return (0.16, 0.45, 0.78, cover(r - 0.74, pixel))

    def dot(x, y):
        r = math.hypot(x, y)
        return WHITE + (cover(r - 0.46, pixel),)

    for layer in (halo, ring, dot):
        picture.paint(layer)
    return picture


def ground_shadow():
    """The patch of shade on the board under a zero that is off the board's surface: a soft round shadow,
    darkest in the middle and fading to nothing at the rim (the material sets how dark)."""
    picture = Picture(64, 64, (0.0, 0.0, 0.0))

    def shade(x, y):
        r = math.hypot(x, y)
        return (0.0, 0.0, 0.0, 1.0 - smoothstep(0.15, 0.98, r))

    picture.paint(shade)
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


# --- Tiles ----------------------------------------------------------------------------------------------
#
# A tile's slab is a rounded "Cube" tinted with its kind's colour, and every face shows the whole picture:
# the top face is what the player sees, its outer band (|x| or |y| beyond about 0.84) wraps round the
# rounded rim. So each tile is a frosted surface shaded darker on that band, with a bright bevel just
# inside it, and its kind's emblem in the middle: white for what is lit, grey for what lies deeper, since
# the material's colour multiplies everything.


def grey(value):
    return (value, value, value)


def fill(distance, colour, pixel, opacity=1.0):
    """A layer of one colour over the shape whose signed distance is `distance(x, y)`."""
    return lambda x, y: colour + (opacity * cover(distance(x, y), pixel),)


def drop_shadow(distance, strength, offset=(0.03, -0.04), softness=0.06, colour=grey(0.3)):
    """A soft shadow of a shape, cast down and to the right as if lit from the top left."""
    dx, dy = offset
    return lambda x, y: colour + (strength * (1.0 - smoothstep(-softness, softness,
                                                                distance(x - dx, y - dy))),)


def circle(cx, cy, radius):
    return lambda x, y: math.hypot(x - cx, y - cy) - radius


def ring(cx, cy, radius, half_width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - radius) - half_width


def union(*shapes):
    return lambda x, y: min(shape(x, y) for shape in shapes)


def strokes(lines):
    """Round-ended strokes: (ax, ay, bx, by, half width) each."""
    return lambda x, y: min(segment_distance(x, y, ax, ay, bx, by) - w for ax, ay, bx, by, w in lines)


def polygon(corners, rounding=0.0):
    return lambda x, y: polygon_distance(x, y, corners) - rounding


def turned(points, quarters):
    """The points turned anticlockwise by a number of quarter turns."""
    c, s = round(math.cos(quarters * math.pi / 2.0)), round(math.sin(quarters * math.pi / 2.0))
    return [(x * c - y * s, x * s + y * c) for x, y in points]


def upright(shape):
    """The shape, drawn with its top to the top, turned to stand upright on screen. The game's camera sees
    the board's axes diagonally: on a tile facing Right (the default) the picture's upper left is up."""
    c = math.sqrt(0.5)
    return lambda x, y: shape(c * (x + y), c * (y - x))


def four_heads(corners):
    """An arrowhead given pointing along +x, and its three quarter turns."""
    return union(*(polygon(turned(corners, quarter), 0.03) for quarter in range(4)))


def snowflake_strokes(scale, width):
    lines = []
    for arm in range(6):
        angle = math.pi / 2.0 + arm * math.pi / 3.0
        cx, cy = math.cos(angle), math.sin(angle)
        lines.append((0.0, 0.0, scale * cx, scale * cy, width))
        for along, length in ((0.5, 0.32), (0.74, 0.2)):
            bx, by = along * scale * cx, along * scale * cy
            for side in (-1.0, 1.0):
                branch = angle + side * math.pi / 3.0
                lines.append((bx, by, bx + length * scale * math.cos(branch),
                              by + length * scale * math.sin(branch), width * 0.8))
    return lines


def tile_surface(picture, seed, base=0.93):
    """The frosted face every tile shares: cloudy frost, lit from the top left, a bright bevel just inside
    the rim and the rim itself a little darker where it falls away."""
    rng = random.Random(seed)
    clouds = PeriodicNoise(rng, 6, 6)
    frost = PeriodicNoise(rng, 24, 24)

    def surface(x, y):
        u, v = (x + 1.0) / 2.0, (y + 1.0) / 2.0
        edge = rounded_box_distance(x, y, 1.0, 1.0, 0.2)
        light = base + 0.05 * (clouds(u, v) - 0.5) + 0.03 * (frost(u, v) - 0.5) + 0.025 * (y - x) / 2.0
        light += 0.07 * math.exp(-(((edge + 0.2) / 0.035) ** 2))  # The bevel's highlight.
        light -= 0.14 * smoothstep(-0.16, 0.0, edge)  # The rim turning away from the light.
        return grey(clamp(light)) + (1.0,)

    picture.paint(surface)


def tile_picture(seed, base=0.93):
    picture = Picture(128, 128, WHITE)
    tile_surface(picture, seed, base)
    return picture


def emblem(picture, shape, colour=WHITE, shadow=0.35):
    """An emblem raised off the tile: its shadow, then the shape."""
    if shadow > 0.0:
        picture.paint(drop_shadow(shape, shadow))
    picture.paint(fill(shape, colour, picture.pixel))


def tile_regular():
    """Plain floor: frosted ice with a few hairline cracks and glints of frost, calm enough to let the
    marked tiles stand out."""
    picture = tile_picture(11)
    rng = random.Random(12)
    cracks = []
    for _ in range(3):
        x, y = rng.uniform(-0.6, 0.6), rng.uniform(-0.6, 0.6)
        angle = rng.uniform(0.0, 2.0 * math.pi)
        for _ in range(4):
            angle += rng.uniform(-0.7, 0.7)
            nx, ny = x + 0.16 * math.cos(angle), y + 0.16 * math.sin(angle)
            cracks.append((x, y, nx, ny, 0.006))
            x, y = nx, ny
    crack = strokes(cracks)
    picture.paint(lambda x, y: grey(1.0) + (0.8 * cover(crack(x + 0.012, y - 0.012), picture.pixel),))
    picture.paint(lambda x, y: (0.72, 0.8, 0.88) + (0.7 * cover(crack(x, y), picture.pixel),))
    for _ in range(7):
        picture.paint(glint_spot(rng.uniform(-0.7, 0.7), rng.uniform(-0.7, 0.7), rng.uniform(0.03, 0.06)))
    return picture


def glint_spot(cx, cy, size):
    def spot(x, y):
        dx, dy = x - cx, y - cy
        r = math.hypot(dx, dy)
        rays = math.exp(-abs(dx) / (0.12 * size)) * math.exp(-abs(dy) / size) + \
            math.exp(-abs(dy) / (0.12 * size)) * math.exp(-abs(dx) / size)
        return WHITE + (clamp(math.exp(-((r / (0.45 * size)) ** 2)) + 0.7 * rays),)

    return spot


def tile_spawn_point():
    """Where a zero appears: a round landing pad, a deeper disc ringed with eight lights and a soft glow in
    the middle where the zero drops."""
    picture = tile_picture(21)
    pixel = picture.pixel
    picture.paint(drop_shadow(circle(0.0, 0.0, 0.62), 0.25, (0.02, -0.03)))
    picture.paint(fill(circle(0.0, 0.0, 0.62), grey(0.74), pixel))
    picture.paint(fill(ring(0.0, 0.0, 0.62, 0.025), WHITE, pixel))
    lights = union(*(circle(0.46 * math.cos(a * math.pi / 4.0), 0.46 * math.sin(a * math.pi / 4.0), 0.065)
                     for a in range(8)))
    picture.paint(lambda x, y: WHITE + (0.5 * math.exp(-max(lights(x, y), 0.0) / 0.05),))
    picture.paint(fill(lights, WHITE, pixel))
    picture.paint(lambda x, y: WHITE + (0.85 * math.exp(-((math.hypot(x, y) / 0.26) ** 2)),))
    return picture


def tile_end_point():
    """Home: a warm well of light the zero sinks into, two rings round it and four chevrons pointing in."""
    picture = tile_picture(31)
    pixel = picture.pixel
    picture.paint(fill(circle(0.0, 0.0, 0.56), grey(0.66), pixel))
    picture.paint(lambda x, y: WHITE + (clamp(1.15 - math.hypot(x, y) / 0.46),))
    picture.paint(fill(ring(0.0, 0.0, 0.56, 0.035), WHITE, pixel))
    picture.paint(fill(ring(0.0, 0.0, 0.33, 0.018), grey(0.98), pixel, 0.8))
    for quarter in range(4):
        wing, tip, other = turned([(0.82, 0.17), (0.69, 0.0), (0.82, -0.17)], quarter)
        emblem(picture, strokes([wing + tip + (0.045,), tip + other + (0.045,)]), WHITE, 0.3)
    return picture


def tile_intersection():
    """A crossroads: the next slide may leave in any of four ways, so four paths run out from a hub, each
    with an arrowhead pointing out."""
    picture = tile_picture(41)
    pixel = picture.pixel
    paths = strokes([(-0.74, 0.0, 0.74, 0.0, 0.15), (0.0, -0.74, 0.0, 0.74, 0.15)])
    picture.paint(fill(paths, grey(0.72), pixel))
    emblem(picture, four_heads([(0.76, 0.0), (0.52, 0.17), (0.52, -0.17)]), WHITE, 0.3)
    emblem(picture, circle(0.0, 0.0, 0.2), WHITE, 0.35)
    picture.paint(fill(circle(0.0, 0.0, 0.09), grey(0.8), pixel))
    return picture


def tile_hazard():
    """Danger: a border of bold warning stripes round a dark plate bearing a white warning sign."""
    picture = tile_picture(51, base=0.9)
    pixel = picture.pixel

    def stripes(x, y):
        band = rounded_box_distance(x, y, 0.84, 0.84, 0.16)
        inner = rounded_box_distance(x, y, 0.58, 0.58, 0.12)
        # Across the tile's own axis, so that they slant on screen.
        stripe = math.sin(x * math.pi / 0.16)
        dark = clamp(0.5 - stripe / (pixel * math.pi / 0.16))
        opacity = cover(band, pixel) * (1.0 - cover(inner, pixel))
        return grey(0.38) + (opacity * dark,)

    picture.paint(stripes)
    plate = lambda x, y: rounded_box_distance(x, y, 0.54, 0.54, 0.12)
    picture.paint(fill(plate, grey(0.45), pixel))
    sign = upright(polygon([(0.0, 0.4), (0.4, -0.3), (-0.4, -0.3)], 0.06))
    picture.paint(fill(sign, WHITE, pixel))
    mark = upright(union(strokes([(0.0, 0.16, 0.0, -0.06, 0.045)]), circle(0.0, -0.19, 0.05)))
    picture.paint(fill(mark, grey(0.3), pixel))
    return picture


def tile_safe_zone():
    """Safe from melting: a white snowflake on a cool, deeper disc in a ring of frost."""
    picture = tile_picture(61)
    pixel = picture.pixel
    picture.paint(fill(circle(0.0, 0.0, 0.64), grey(0.72), pixel))
    picture.paint(lambda x, y: WHITE + (0.35 * math.exp(-((math.hypot(x, y) / 0.5) ** 2)),))
    picture.paint(fill(ring(0.0, 0.0, 0.64, 0.03), WHITE, pixel))
    emblem(picture, upright(strokes(snowflake_strokes(0.5, 0.05))), WHITE, 0.35)
    return picture


def tile_checkpoint():
    """Health comes back here: a bold white plus in a ring, with a couple of glints."""
    picture = tile_picture(71)
    pixel = picture.pixel
    picture.paint(fill(circle(0.0, 0.0, 0.6), grey(0.7), pixel))
    picture.paint(fill(ring(0.0, 0.0, 0.6, 0.035), WHITE, pixel))
    plus = upright(strokes([(-0.32, 0.0, 0.32, 0.0, 0.12), (0.0, -0.32, 0.0, 0.32, 0.12)]))
    emblem(picture, plus, WHITE, 0.4)
    picture.paint(glint_spot(0.52, 0.52, 0.1))
    picture.paint(glint_spot(-0.5, -0.56, 0.07))
    return picture


def tile_auto():
    """The dial the arrow turns on: a deeper disc with a white rim and four ticks. The arrow itself is a
    picture of its own laid on top, so the dial points nowhere."""
    picture = tile_picture(81)
    pixel = picture.pixel
    picture.paint(drop_shadow(circle(0.0, 0.0, 0.7), 0.2, (0.02, -0.03)))
    picture.paint(fill(circle(0.0, 0.0, 0.7), grey(0.76), pixel))
    picture.paint(fill(ring(0.0, 0.0, 0.7, 0.025), WHITE, pixel))
    ticks = [inner + outer + (0.03,) for inner, outer in
             (turned([(0.55, 0.55), (0.64, 0.64)], quarter) for quarter in range(4))]
    picture.paint(fill(strokes(ticks), WHITE, pixel))
    return picture


def tile_portable():
    """A platform that moves: a tread plate held by four bolts inside a raised frame."""
    picture = tile_picture(91)
    pixel = picture.pixel
    panel = lambda x, y: rounded_box_distance(x, y, 0.62, 0.62, 0.1)
    picture.paint(fill(lambda x, y: abs(panel(x, y)) - 0.03, grey(0.66), pixel))

    def tread(x, y):
        # Raised diamonds in rows, as on a metal plate.
        a, b = (x + y) / 0.22, (x - y) / 0.22
        fa, fb = a - math.floor(a) - 0.5, b - math.floor(b) - 0.5
        bump = abs(fa) + abs(fb) * 3.0 - 0.5
        inside = cover(panel(x, y) + 0.06, pixel)
        return WHITE + (inside * 0.8 * cover(bump * 0.1, pixel),)

    picture.paint(lambda x, y: grey(0.8) + (0.6 * cover(panel(x, y) + 0.05, pixel),))
    picture.paint(tread)
    for sx in (-1.0, 1.0):
        for sy in (-1.0, 1.0):
            bolt = circle(0.73 * sx, 0.73 * sy, 0.07)
            picture.paint(drop_shadow(bolt, 0.5, (0.015, -0.02), 0.03))
            picture.paint(fill(bolt, grey(0.78), pixel))
            picture.paint(fill(circle(0.73 * sx - 0.02, 0.73 * sy + 0.02, 0.03), WHITE, pixel))
    return picture


def wood(seed, planks):
    """Planks running up the picture (the tile's forward axis), each a little different, with grain."""
    rng = random.Random(seed)
    tones = [rng.uniform(0.86, 0.98) for _ in range(planks)]
    phases = [rng.uniform(0.0, 6.3) for _ in range(planks)]
    width = 2.0 / planks

    def plank(px, py):
        index = min(planks - 1, max(0, int((px + 1.0) / width)))
        across = (px + 1.0) / width - index  # 0...1 across the plank.
        grain = math.sin(py * 9.0 + 3.0 * math.sin(py * 2.3 + phases[index]) + across * 4.0)
        light = tones[index] + 0.05 * grain - 0.12 * math.exp(-((min(across, 1.0 - across) / 0.04) ** 2))
        return grey(clamp(light)) + (1.0,)

    return plank


def tile_trapdoor():
    """The frame a trapdoor's leaf lies in: a wooden rim round a dark pit, seen once the leaf has swung
    down."""
    picture = Picture(128, 128, WHITE)
    picture.paint(wood(101, 5))
    pixel = picture.pixel

    def rim(x, y):
        edge = rounded_box_distance(x, y, 1.0, 1.0, 0.2)
        return grey(0.5) + (0.6 * smoothstep(-0.16, 0.0, edge),)

    picture.paint(rim)
    pit = lambda x, y: rounded_box_distance(x, y, 0.7, 0.7, 0.08)
    picture.paint(fill(lambda x, y: abs(pit(x, y) + 0.02) - 0.025, grey(1.0), pixel, 0.7))

    def depth(x, y):
        d = pit(x, y)
        return grey(0.1 + 0.22 * smoothstep(-0.6, 0.0, d)) + (cover(d, pixel),)

    picture.paint(depth)
    return picture


def tile_trapdoor_leaf():
    """The trapdoor's leaf: wooden planks, two iron hinge straps along the hinged edge (the picture's
    bottom, the tile's -z) and a ring to pull at the far edge."""
    picture = Picture(128, 128, WHITE)
    picture.paint(wood(111, 4))
    pixel = picture.pixel

    def rim(x, y):
        edge = rounded_box_distance(x, y, 1.0, 1.0, 0.2)
        return grey(0.55) + (0.5 * smoothstep(-0.16, 0.0, edge),)

    picture.paint(rim)
    for side in (-0.5, 0.5):
        strap = strokes([(side, -1.1, side, -0.22, 0.09)])
        picture.paint(drop_shadow(strap, 0.4, (0.02, -0.03), 0.04))
        picture.paint(fill(strap, grey(0.34), pixel))
        for along in (-0.75, -0.4):
            picture.paint(fill(circle(side, along, 0.035), grey(0.75), pixel))
    handle = ring(0.0, 0.6, 0.13, 0.03)
    picture.paint(drop_shadow(handle, 0.4, (0.02, -0.03), 0.04))
    picture.paint(fill(handle, grey(0.34), pixel))
    picture.paint(fill(strokes([(-0.07, 0.75, 0.07, 0.75, 0.04)]), grey(0.34), pixel))
    return picture


def tile_heater():
    """Heat: a glowing coil winding across a deeper warm plate."""
    picture = tile_picture(121, base=0.74)
    pixel = picture.pixel
    picture.paint(lambda x, y: (1.0, 0.8, 0.75) + (0.5,))
    # The coil runs in four rows joined by half turns at alternate ends.
    rows = [-0.5, -0.17, 0.17, 0.5]
    points = [(-0.55, rows[0])]
    for index, row in enumerate(rows):
        end = 0.55 if index % 2 == 0 else -0.55
        points.append((end, row))
        if index + 1 < len(rows):
            centre = (rows[index] + rows[index + 1]) / 2.0
            radius = (rows[index + 1] - rows[index]) / 2.0
            for step in range(1, 12):
                angle = -math.pi / 2.0 + step * math.pi / 12.0
                bulge = math.cos(angle) * radius * (1.0 if end > 0 else -1.0)
                points.append((end + bulge, centre + math.sin(angle) * radius))
            points.append((end, rows[index + 1]))
    path = [a + b for a, b in zip(points, points[1:])]
    channel = strokes([line + (0.1,) for line in path])
    core = strokes([line + (0.035,) for line in path])
    picture.paint(fill(channel, grey(0.4), pixel))
    picture.paint(lambda x, y: (1.0, 0.95, 0.85) + (0.9 * math.exp(-max(core(x, y), 0.0) / 0.06),))
    picture.paint(fill(core, WHITE, pixel))
    return picture


def tile_teleport(pair):
    """A portal: a deep well ringed twice, three arms of light swirling into it, and in the middle the
    pair's own mark (a dot, a triangle, a square, a star), so that the two ends of a pair match by shape as
    well as by the colour the scene tints them with."""
    def draw():
        picture = tile_picture(131 + pair)
        pixel = picture.pixel
        picture.paint(fill(circle(0.0, 0.0, 0.7), grey(0.58), pixel))
        picture.paint(lambda x, y: grey(0.35) + (0.6 * clamp(1.0 - math.hypot(x, y) / 0.62),))
        picture.paint(fill(ring(0.0, 0.0, 0.7, 0.035), WHITE, pixel))
        picture.paint(fill(ring(0.0, 0.0, 0.5, 0.015), WHITE, pixel, 0.7))

        def swirl(x, y):
            r = math.hypot(x, y)
            if r < 0.18 or r > 0.66:
                return WHITE + (0.0,)
            angle = math.atan2(y, x) + 5.0 * r
            arms = 0.5 + 0.5 * math.cos(3.0 * angle)
            return WHITE + (0.75 * smoothstep(0.55, 0.95, arms) * smoothstep(0.66, 0.5, r),)

        picture.paint(swirl)
        marks = [
            circle(0.0, 0.0, 0.17),
            upright(polygon([(0.0, 0.2), (0.19, -0.13), (-0.19, -0.13)], 0.02)),
            upright(polygon([(-0.14, -0.14), (0.14, -0.14), (0.14, 0.14), (-0.14, 0.14)], 0.02)),
            upright(polygon([(0.22 * math.sin(a * math.pi / 5.0) * (1.0 if a % 2 == 0 else 0.45),
                              0.22 * math.cos(a * math.pi / 5.0) * (1.0 if a % 2 == 0 else 0.45))
                             for a in range(10)], 0.01)),
        ]
        emblem(picture, marks[pair], WHITE, 0.45)
        return picture

    return draw


def tile_vanishing():
    """Thin ice that gives way once left: a paler, glassy face split by bold cracks from a broken
    middle."""
    picture = tile_picture(141, base=0.97)
    pixel = picture.pixel
    rng = random.Random(142)
    cracks = []
    for arm in range(7):
        angle = arm * 2.0 * math.pi / 7.0 + rng.uniform(-0.25, 0.25)
        x, y = 0.0, 0.0
        for step in range(5):
            angle += rng.uniform(-0.45, 0.45)
            length = 0.18 - step * 0.015
            nx, ny = x + length * math.cos(angle), y + length * math.sin(angle)
            cracks.append((x, y, nx, ny, 0.028 - step * 0.004))
            if step == 2:
                side = angle + rng.choice((-1.0, 1.0)) * 0.9
                cracks.append((nx, ny, nx + 0.16 * math.cos(side), ny + 0.16 * math.sin(side), 0.012))
            x, y = nx, ny
    crack = strokes(cracks)
    picture.paint(lambda x, y: grey(1.0) + (0.9 * cover(crack(x + 0.02, y - 0.02), pixel),))
    picture.paint(fill(crack, (0.3, 0.38, 0.48), pixel))
    picture.paint(fill(circle(0.0, 0.0, 0.09), (0.3, 0.38, 0.48), pixel))
    return picture


def tile_trap():
    """A floor that turns into a hazard a moment after it is stepped on: a ring of dark vents the flames
    come out of, round a hollow disc, inside a dashed warning border."""
    picture = tile_picture(151, base=0.9)
    pixel = picture.pixel

    def dashes(x, y):
        band = abs(rounded_box_distance(x, y, 0.78, 0.78, 0.16)) - 0.05
        along = math.atan2(y, x)
        dash = 0.5 + 0.5 * math.cos(along * 16.0)
        return grey(0.3) + (cover(band, pixel) * smoothstep(0.35, 0.65, dash),)

    picture.paint(dashes)
    picture.paint(fill(circle(0.0, 0.0, 0.5), grey(0.7), pixel))
    for vent in range(6):
        angle = vent * math.pi / 3.0 + math.pi / 6.0
        cx, cy = 0.34 * math.cos(angle), 0.34 * math.sin(angle)
        picture.paint(fill(circle(cx, cy, 0.1), grey(0.94), pixel))
        picture.paint(fill(circle(cx, cy, 0.07), grey(0.18), pixel))
    picture.paint(fill(ring(0.0, 0.0, 0.14, 0.035), grey(0.25), pixel))
    return picture


# --- Hazards --------------------------------------------------------------------------------------------


def hazard_spikes():
    """The spikes that come up on a hazard, seen from above: three rows of steel pyramids, each lit from
    the top left with a bright point, in dark gaps (the material makes them blood red)."""
    picture = Picture(128, 128, WHITE)
    pixel = picture.pixel

    def spikes(x, y):
        cell = 2.0 / 3.0
        cx = ((x + 1.0) % cell) / cell * 2.0 - 1.0
        cy = ((y + 1.0) % cell) / cell * 2.0 - 1.0
        size = 0.86
        local = pixel / cell * 2.0
        inside = cover(max(abs(cx), abs(cy)) - size, local)
        # Which of the four faces: up, left, right or down; blended across the ridges.
        up_or_down = smoothstep(-local, local, abs(cy) - abs(cx))
        vertical = 1.0 if cy > 0 else 0.42
        horizontal = 0.8 if cx < 0 else 0.58
        light = horizontal + (vertical - horizontal) * up_or_down
        tip = math.exp(-((math.hypot(cx, cy) / 0.14) ** 2))
        light = light * (0.75 + 0.25 * max(abs(cx), abs(cy)) / size) + 0.4 * tip
        return grey(clamp(0.22 + (light - 0.22) * inside)) + (1.0,)

    picture.paint(spikes)
    return picture


def hazard_flames():
    """A flaring hazard's fire: tongues of flame rising up the picture (up every side of its box), white
    hot at the root and clear above the tips."""
    picture = Picture(128, 128, (1.0, 0.8, 0.5))
    rng = random.Random(131)
    tongues = [(-0.9 + i * 0.36 + rng.uniform(-0.05, 0.05), rng.uniform(0.2, 0.3), rng.uniform(0.9, 1.6),
                rng.uniform(0.0, 6.3)) for i in range(6)]

    def flames(x, y):
        top = -0.6
        for centre, width, height, phase in tongues:
            sway = 0.07 * math.sin(y * 4.0 + phase) * (y + 1.0)
            t = (x + sway - centre) / width
            if abs(t) < 1.0:
                top = max(top, -0.7 + height * (1.0 - t * t) ** 1.5)
        edge = (y - top) / 0.12
        opacity = clamp(0.5 - edge) * (0.95 - 0.25 * clamp((y + 1.0) / 2.0))
        heat = clamp((top - y) / 0.9)
        colour = mix((1.0, 0.72, 0.45), (1.0, 1.0, 0.92), heat)
        return colour + (opacity,)

    picture.paint(flames)
    return picture


# --- Zeros ----------------------------------------------------------------------------------------------
#
# A zero's body is a "Sphere" squashed into a puck and tinted with the ice colour; the picture wraps round
# it like the title drift (across once around, up from the bottom pole to the top one) and repeats
# across. Spots are placed on the sphere itself, so they stay round wherever they lie.


def sphere_direction(u, v):
    latitude, longitude = (v - 0.5) * math.pi, (u - 0.5) * 2.0 * math.pi
    return (math.cos(latitude) * math.sin(longitude), math.sin(latitude),
            -math.cos(latitude) * math.cos(longitude))


def sphere_picture(width, height, paint_pixel, spots=(), spot_layer=None):
    """Paints `paint_pixel(u, v, latitude) -> rgba` over the whole sphere, then each spot
    (u, v, angular radius) through `spot_layer(distance in radii) -> rgba`."""
    picture = Picture(width, height, WHITE)
    picture.paint(lambda x, y: paint_pixel((x + 1.0) / 2.0, (y + 1.0) / 2.0, abs(y)))
    if spots:
        centres = [(sphere_direction(u, v), radius) for u, v, radius in spots]

        def spot_pixels(x, y):
            p = sphere_direction((x + 1.0) / 2.0, (y + 1.0) / 2.0)
            best = float("inf")
            for (cx, cy, cz), radius in centres:
                dot = clamp(p[0] * cx + p[1] * cy + p[2] * cz, -1.0, 1.0)
                if dot > 0.9:
                    best = min(best, math.acos(dot) / radius)
            return spot_layer(best) if best < 4.0 else (1.0, 1.0, 1.0, 0.0)

        picture.paint(spot_pixels)
    return picture


def zero_ice(seed, top, rim, bottom, veins, vein_strength, spot_colour, spot_count, star):
    """A zero's ice: `top` over the upper cap seen from above, `rim` round its middle, `bottom` beneath,
    with cloudy depth, veins where the noise crosses one level, and little spots: bubbles or frost stars."""
    rng = random.Random(seed)
    clouds = PeriodicNoise(rng, 8, 4)
    # Waves with whole numbers of turns around, so the veins repeat across; not a grid of noise, whose
    # level lines run straight along its cells.
    waves = [(rng.randint(2, 7) * rng.choice((-1, 1)), rng.uniform(1.5, 6.0), rng.uniform(0.0, 6.3),
              rng.uniform(0.5, 1.0)) for _ in range(7)]
    breaks = PeriodicNoise(rng, 5, 3)
    spots = [(rng.random(), rng.uniform(0.35, 0.9), rng.uniform(0.03, 0.06)) for _ in range(spot_count)]

    def ice(u, v, _):
        colour = mix(bottom, rim, smoothstep(0.1, 0.45, v))
        colour = mix(colour, top, smoothstep(0.6, 0.85, v))
        light = 0.94 + 0.1 * (clouds(u, v) - 0.5)
        # A vein follows one level of jagged noise, and breaks off where a broader noise is low, so the
        # lines end like cracks instead of closing into rings.
        level = sum(a * math.sin(2.0 * math.pi * (n * u + m * v) + p) for n, m, p, a in waves) / len(waves)
        vein = math.exp(-((level / 0.012) ** 2)) * smoothstep(0.4, 0.6, breaks(u, v)) * vein_strength
        return mix(tuple(clamp(c * light) for c in colour), veins, vein) + (1.0,)

    def spot(distance):
        if star:
            return spot_colour + (clamp(math.exp(-((distance / 0.45) ** 2)) + 0.4 * math.exp(-distance)),)
        # A bubble: a bright rim with a clearer heart.
        return spot_colour + (0.7 * math.exp(-(((distance - 0.8) / 0.22) ** 2)) + 0.25 * (distance < 0.8),)

    return sphere_picture(256, 128, ice, spots, spot)


def zero_regular():
    """The zero's usual ice: a frosted white cap, clear pale ice round the middle, bubbles caught in it."""
    return zero_ice(141, (1.0, 1.0, 1.0), (0.84, 0.94, 1.0), (0.7, 0.84, 0.97), (1.0, 1.0, 1.0), 0.35,
                    (1.0, 1.0, 1.0), 26, False)


def zero_red():
    """The zero melting too fast: flushed warm red with glowing cracks (shown on heaters and in blinks)."""
    return zero_ice(151, (1.0, 0.66, 0.62), (1.0, 0.44, 0.42), (0.84, 0.3, 0.32), (1.0, 0.92, 0.82), 0.9,
                    (1.0, 0.85, 0.8), 18, False)


def zero_cool():
    """The zero resting safe: deeper, colder blue with white frost stars and veins of frost."""
    return zero_ice(161, (0.9, 0.98, 1.0), (0.6, 0.82, 1.0), (0.46, 0.68, 0.95), (1.0, 1.0, 1.0), 0.6,
                    (1.0, 1.0, 1.0), 30, True)


# --- Markers over the zeros -----------------------------------------------------------------------------


def zero_selectable_icon():
    """Over a zero the player can tap: a dashed ring of white light in a pale ice glow."""
    picture = Picture(128, 128, WHITE)
    pixel = picture.pixel

    def glow(x, y):
        r = math.hypot(x, y)
        return (0.62, 0.88, 1.0, 0.55 * math.exp(-(((r - 0.7) / 0.16) ** 2)))

    def dashes(x, y):
        r = math.hypot(x, y)
        angle = math.atan2(y, x) % (math.pi / 4.0) - math.pi / 8.0  # Eight dashes.
        gap = abs(angle) * r - 0.2
        return max(abs(r - 0.7) - 0.075, gap)

    picture.paint(glow)
    picture.paint(fill(dashes, WHITE, pixel))
    return picture


def zero_selected_icon():
    """Round the selected zero's foot: a bold golden ring, edged dark so that it shows on pale ice, with
    four arrowheads pointing the ways it can slide."""
    picture = Picture(128, 128, WHITE)
    pixel = picture.pixel
    gold = (1.0, 0.78, 0.2)

    shape = union(ring(0.0, 0.0, 0.7, 0.08), four_heads([(0.98, 0.0), (0.83, 0.15), (0.83, -0.15)]))

    picture.paint(lambda x, y: (0.55, 0.35, 0.05, 0.6 * math.exp(-max(shape(x, y), 0.0) / 0.05)))
    picture.paint(fill(shape, gold, pixel))
    picture.paint(fill(ring(0.0, 0.0, 0.7, 0.025), (1.0, 0.97, 0.85), pixel))
    return picture


# --- Collectables and the sign --------------------------------------------------------------------------


def cherry():
    """A cherry's skin, wrapped round its sphere and tinted red: shaded to the bottom, a dimple at the top
    where the stem goes in, and pale specks."""
    rng = random.Random(171)
    specks = [(rng.random(), rng.uniform(0.25, 0.8), rng.uniform(0.02, 0.035)) for _ in range(22)]

    def skin(u, v, _):
        light = 0.86 - 0.2 * (1.0 - smoothstep(0.0, 0.45, v)) + 0.1 * math.exp(-(((v - 0.68) / 0.1) ** 2))
        light -= 0.25 * smoothstep(0.88, 0.97, v)  # The dimple.
        return grey(clamp(light)) + (1.0,)

    def speck(distance):
        return WHITE + (0.6 * math.exp(-((distance / 0.6) ** 2)),)

    return sphere_picture(128, 64, skin, specks, speck)


def deko():
    """A deko coin's face, tinted gold: a round coin with a raised rim and a snowflake struck in it; the
    corners of its square box are clear."""
    picture = Picture(128, 128, WHITE)
    pixel = picture.pixel

    def face(x, y):
        r = math.hypot(x, y)
        light = 0.86 + 0.08 * (y - x) / 2.0
        light += 0.14 * smoothstep(0.78, 0.84, r) - 0.25 * math.exp(-(((r - 0.77) / 0.025) ** 2))
        light -= 0.15 * smoothstep(0.92, 0.98, r)
        return grey(clamp(light)) + (cover(r - 0.98, pixel),)

    picture.paint(face)
    flake = strokes(snowflake_strokes(0.52, 0.055))
    picture.paint(drop_shadow(flake, 0.45, (0.025, -0.035), 0.03))
    picture.paint(fill(flake, WHITE, pixel))
    return picture


TEXTURES = {
    "TileArrow": tile_arrow,
    "TileGlow": tile_glow,
    "ValidMoveDot": valid_move_dot,
    "GroundShadow": ground_shadow,
    "TitleSnowfield": title_snowfield,
    "Snowflake": snowflake,
    "Glint": glint,
    "Ember": ember,
    "Sparkle": sparkle,
    "TileRegular": tile_regular,
    "TileSpawnPoint": tile_spawn_point,
    "TileEndPoint": tile_end_point,
    "TileIntersection": tile_intersection,
    "TileHazard": tile_hazard,
    "TileSafeZone": tile_safe_zone,
    "TileCheckpoint": tile_checkpoint,
    "TileAuto": tile_auto,
    "TilePortable": tile_portable,
    "TileTrapdoor": tile_trapdoor,
    "TileTrapdoorLeaf": tile_trapdoor_leaf,
    "TileHeater": tile_heater,
    "TileTeleport1": tile_teleport(0),
    "TileTeleport2": tile_teleport(1),
    "TileTeleport3": tile_teleport(2),
    "TileTeleport4": tile_teleport(3),
    "TileVanishing": tile_vanishing,
    "TileTrap": tile_trap,
    "HazardSpikes": hazard_spikes,
    "HazardFlames": hazard_flames,
    "ZeroRegular": zero_regular,
    "ZeroRed": zero_red,
    "ZeroCool": zero_cool,
    "ZeroSelectableIcon": zero_selectable_icon,
    "ZeroSelectedIcon": zero_selected_icon,
    "Cherry": cherry,
    "Deko": deko,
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
