#!/usr/bin/env python3
"""Draws the game's icon: a sunset sky, a curving road with its centre line and a red car on it.

Writes the same shapes twice: as nitro-circuit.svg (the scalable icon) and rasterised to PNG at
64, 128 and 256 pixels (coverage from each shape's distance field, so edges are smooth at every
size). Plain Python, no libraries: run it again after changing a shape and commit its output.
    packaging/icons/make_icon.py [OUT_DIR]     (default: the folder of this script)
"""
import math
import os
import struct
import sys
import zlib

S = 256.0  # the drawing's own units; every size scales them
SKY_TOP, SKY_BOTTOM = (255, 138, 61), (122, 31, 162)
SUN = (255, 214, 77)
ROAD, KERB, LINE = (43, 43, 51), (240, 240, 240), (255, 214, 77)
CAR, GLASS, WHEEL = (226, 35, 42), (40, 52, 82), (20, 20, 24)
ROAD_C, ROAD_R, ROAD_W = (128.0, 330.0), 190.0, 64.0  # a ring whose top crosses the icon
DASH, GAP = 18.0, 14.0  # the centre line's dashes along the ring, in units of length
CAR_X, CAR_Y, CAR_L, CAR_H = 128.0, 140.0, 84.0, 40.0


def rounded_box(px, py, cx, cy, hw, hh, r):
    qx, qy = abs(px - cx) - hw + r, abs(py - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def ring(px, py, cx, cy, r, half_width):
    return abs(math.hypot(px - cx, py - cy) - r) - half_width


def dashed(px, py):
    """Distance to the dashed centre line (dashes start at the ring's top, going both ways)."""
    d = ring(px, py, ROAD_C[0], ROAD_C[1], ROAD_R, 3.0)
    along = math.atan2(px - ROAD_C[0], ROAD_C[1] - py) * ROAD_R + DASH / 2
    if along % (DASH + GAP) > DASH:
        return max(d, 1.0)
    return d


def shapes():
    """(distance function, colour) from the bottom up; all clipped to the rounded square."""
    return [
        (lambda x, y: math.hypot(x - 192, y - 68) - 30, SUN),
        (lambda x, y: ring(x, y, ROAD_C[0], ROAD_C[1], ROAD_R, ROAD_W / 2 + 5), KERB),
        (lambda x, y: ring(x, y, ROAD_C[0], ROAD_C[1], ROAD_R, ROAD_W / 2), ROAD),
        (dashed, LINE),
        (lambda x, y: rounded_box(x, y, CAR_X - 24, CAR_Y, 9, CAR_H / 2 + 5, 3), WHEEL),
        (lambda x, y: rounded_box(x, y, CAR_X + 24, CAR_Y, 9, CAR_H / 2 + 5, 3), WHEEL),
        (lambda x, y: rounded_box(x, y, CAR_X, CAR_Y, CAR_L / 2, CAR_H / 2, 14), CAR),
        (lambda x, y: rounded_box(x, y, CAR_X + 10, CAR_Y, 10, CAR_H / 2 - 7, 5), GLASS),
        (lambda x, y: rounded_box(x, y, CAR_X - 22, CAR_Y, 6, CAR_H / 2 - 9, 3), GLASS),
    ]


def frame(x, y):
    return rounded_box(x, y, 128, 128, 120, 120, 44)


def pixel(x, y, unit):
    cover = lambda d: min(max(0.5 - d / unit, 0.0), 1.0)
    t = min(max((y - 8) / 240, 0.0), 1.0)
    rgb = [a + (b - a) * t for a, b in zip(SKY_TOP, SKY_BOTTOM)]
    for dist, colour in shapes():
        a = cover(dist(x, y))
        if a > 0:
            rgb = [c + (k - c) * a for c, k in zip(rgb, colour)]
    alpha = cover(frame(x, y))
    return bytes(int(round(c)) for c in rgb) + bytes([int(round(alpha * 255))])


def write_png(path, size):
    unit = S / size
    rows = []
    for j in range(size):
        row = b"".join(pixel((i + 0.5) * unit, (j + 0.5) * unit, unit) for i in range(size))
        rows.append(b"\0" + row)
    chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data +
                                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def box(cx, cy, hw, hh, r, colour):
    return (f'<rect x="{cx - hw:g}" y="{cy - hh:g}" width="{2 * hw:g}" height="{2 * hh:g}" '
            f'rx="{r:g}" fill="{hexc(colour)}"/>')


def hexc(c):
    return "#%02x%02x%02x" % c


def write_svg(path):
    cx, cy = ROAD_C
    half_angle = 0.75  # enough of the ring to leave the square on both sides
    def arc(r):
        x0, y0 = cx - r * math.sin(half_angle), cy - r * math.cos(half_angle)
        x1 = cx + r * math.sin(half_angle)
        return f"M{x0:.2f} {y0:.2f} A{r:g} {r:g} 0 0 1 {x1:.2f} {y0:.2f}"
    start = ROAD_R * half_angle + DASH / 2  # dashes measured from the top, as in the raster
    dash_offset = (start - DASH) % (DASH + GAP)
    body = [
        '<defs><linearGradient id="sky" x1="0" y1="8" x2="0" y2="248" gradientUnits="userSpaceOnUse">'
        f'<stop offset="0" stop-color="{hexc(SKY_TOP)}"/><stop offset="1" stop-color="{hexc(SKY_BOTTOM)}"/>'
        '</linearGradient><clipPath id="frame"><rect x="8" y="8" width="240" height="240" rx="44"/>'
        '</clipPath></defs>',
        '<g clip-path="url(#frame)">',
        '<rect x="8" y="8" width="240" height="240" fill="url(#sky)"/>',
        f'<circle cx="192" cy="68" r="30" fill="{hexc(SUN)}"/>',
        f'<path d="{arc(ROAD_R)}" fill="none" stroke="{hexc(KERB)}" stroke-width="{ROAD_W + 10:g}"/>',
        f'<path d="{arc(ROAD_R)}" fill="none" stroke="{hexc(ROAD)}" stroke-width="{ROAD_W:g}"/>',
        f'<path d="{arc(ROAD_R)}" fill="none" stroke="{hexc(LINE)}" stroke-width="6" '
        f'stroke-dasharray="{DASH:g} {GAP:g}" stroke-dashoffset="{-dash_offset:.2f}"/>',
        box(CAR_X - 24, CAR_Y, 9, CAR_H / 2 + 5, 3, WHEEL),
        box(CAR_X + 24, CAR_Y, 9, CAR_H / 2 + 5, 3, WHEEL),
        box(CAR_X, CAR_Y, CAR_L / 2, CAR_H / 2, 14, CAR),
        box(CAR_X + 10, CAR_Y, 10, CAR_H / 2 - 7, 5, GLASS),
        box(CAR_X - 22, CAR_Y, 6, CAR_H / 2 - 9, 3, GLASS),
        '</g>',
    ]
    with open(path, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n')
        f.write("\n".join(body) + "\n</svg>\n")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    write_svg(os.path.join(out, "nitro-circuit.svg"))
    for size in (64, 128, 256):
        write_png(os.path.join(out, f"nitro-circuit-{size}.png"), size)


if __name__ == "__main__":
    main()
