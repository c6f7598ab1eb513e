#!/usr/bin/env python3
"""Draws the window icon, assets/icon.png: 256 x 256 RGBA.

A rounded square in the program's accent colour holding a white triangle with its incircle
and vertex dots. Standard library only (zlib + struct); each pixel is supersampled 4 x 4 so
the edges are smooth. Run once; the PNG is committed and embedded by the build.
"""
import math
import pathlib
import struct
import zlib

SIZE = 256
SUB = 4
TOP = (240, 70, 134)      # gradient of the tile, top to bottom
BOTTOM = (196, 34, 96)
WHITE = (255, 255, 255)

A, B, C = (60.0, 194.0), (200.0, 194.0), (104.0, 62.0)


def dist_to_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def incircle(a, b, c):
    la, lb, lc = math.dist(b, c), math.dist(c, a), math.dist(a, b)
    p = la + lb + lc
    ix = (la * a[0] + lb * b[0] + lc * c[0]) / p
    iy = (la * a[1] + lb * b[1] + lc * c[1]) / p
    s = p / 2
    area = math.sqrt(s * (s - la) * (s - lb) * (s - lc))
    return ix, iy, area / s


IX, IY, IR = incircle(A, B, C)


def inside_tile(x, y):
    margin, radius = 8.0, 52.0
    lo, hi = margin + radius, SIZE - margin - radius
    cx = min(max(x, lo), hi)
    cy = min(max(y, lo), hi)
    return math.hypot(x - cx, y - cy) <= radius


def ink(x, y):
    """How much white covers the sample point (0 or 1)."""
    edges = ((A, B), (B, C), (C, A))
    if any(dist_to_segment(x, y, *p, *q) <= 5.0 for p, q in edges):
        return 1.0
    if abs(math.hypot(x - IX, y - IY) - IR) <= 3.5:
        return 0.85
    if any(math.hypot(x - p[0], y - p[1]) <= 11.0 for p in (A, B, C)):
        return 1.0
    if math.hypot(x - IX, y - IY) <= 5.5:
        return 0.85
    return 0.0


def pixel(px, py):
    r = g = b = a = 0.0
    for sy in range(SUB):
        for sx in range(SUB):
            x = px + (sx + 0.5) / SUB
            y = py + (sy + 0.5) / SUB
            if not inside_tile(x, y):
                continue
            t = y / SIZE
            base = [TOP[i] + (BOTTOM[i] - TOP[i]) * t for i in range(3)]
            w = ink(x, y)
            col = [base[i] * (1 - w) + WHITE[i] * w for i in range(3)]
            r += col[0]; g += col[1]; b += col[2]; a += 255.0
    n = SUB * SUB
    if a == 0:
        return (0, 0, 0, 0)
    # colour averaged over covered samples only (straight alpha)
    cov = a / 255.0
    return (round(r / cov), round(g / cov), round(b / cov), round(a / n))


def png(width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            row.extend(pixel(px, py))
        rows.append(row)
    out = pathlib.Path(__file__).resolve().parent.parent / "assets" / "icon.png"
    out.write_bytes(png(SIZE, SIZE, rows))
    print(out, out.stat().st_size, "bytes")


if __name__ == "__main__":
    main()
