"""Draws the page's icons with the standard library: a track ring with a chequered start line on a
dark rounded square. Writes favicon.ico (32 px), icon-192.png and icon-512.png into a folder.
  python3 scripts/web-icons.py FOLDER"""

import math
import os
import struct
import sys
import zlib

BACKGROUND = (16, 24, 48)
TRACK = (255, 122, 26)
ROAD = (52, 56, 66)
WHITE = (245, 245, 245)
BLACK = (20, 20, 20)


def colour_at(u, v):
    """The icon's colour at (u, v) in 0..1, or None outside its rounded square."""
    r = 0.2
    cx, cy = min(max(u, r), 1 - r), min(max(v, r), 1 - r)
    if (u - cx) ** 2 + (v - cy) ** 2 > r * r:
        return None
    x, y = u - 0.5, v - 0.5
    d = math.hypot(x, y)
    a = math.atan2(y, x)
    if 0.26 <= d <= 0.41:
        if abs(y) < 0.05 and x > 0:  # the start line, chequered in 3 rows of squares
            i = int((d - 0.26) / 0.05)
            j = int((y + 0.05) / (0.1 / 3))
            return WHITE if (i + j) % 2 == 0 else BLACK
        if 0.29 <= d <= 0.38:
            if abs(d - 0.335) < 0.008 and int((a + math.pi) / (math.pi / 10)) % 2 == 0:
                return WHITE
            return ROAD
        return TRACK
    shade = 1.0 - 0.35 * v
    return tuple(int(c * shade) for c in BACKGROUND)


def draw(size, samples=3):
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            total = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
                    if c is not None:
                        total[0] += c[0]
                        total[1] += c[1]
                        total[2] += c[2]
                        total[3] += 255
            n = samples * samples
            alpha = total[3] // n
            if alpha:
                row += bytes(int(total[i] / (total[3] / 255)) for i in range(3)) + bytes([alpha])
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\0" + r for r in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for size in (192, 512):
        with open(os.path.join(folder, f"icon-{size}.png"), "wb") as f:
            f.write(png(size, draw(size, 2 if size > 200 else 3)))
    small = png(32, draw(32, 4))
    with open(os.path.join(folder, "favicon.ico"), "wb") as f:  # one PNG image in an icon file
        f.write(struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 32, 32, 0, 0, 1, 32, len(small), 22) + small)


if __name__ == "__main__":
    main()
