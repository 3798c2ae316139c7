#!/usr/bin/env python3
# Draws the demo's pitch (mown stripes, white markings) into the four map
# tiles the match lays out, as small palette PNGs. Standard library only.
#   python3 host/demo_res/make_pitch.py
# The files keep the names the match looks for; the engine reads PNG content
# whatever the name says.
import math
import os
import struct
import zlib

TILE_W, TILE_H = 1270, 680  # the map is two by two tiles: 2540 x 1360
W, H = 2 * TILE_W, 2 * TILE_H
# Where pitch x, y lands on the map (picture rows grow downwards): the
# match's isometric projection, with its origin 1517 across and 68 down.
ORIGIN_X, ORIGIN_Y = 1517, 68

PALETTE = [(36, 104, 44),    # around the pitch
           (62, 146, 66),    # light stripe
           (54, 134, 59),    # dark stripe
           (236, 242, 236)]  # markings
SURROUND, LIGHT, DARK, WHITE = range(4)

X0, X1, Y0, Y1 = 30.0, 1080.0, 60.0, 740.0  # the pitch in its own units
CX, CY = (X0 + X1) / 2, (Y0 + Y1) / 2
HALF_LINE = 2.2  # half a line's width, pitch units
STRIPE = 75.0


def pitch_of(ix, iy):
    """Pitch (x, y) under a picture pixel (the projection inverted)."""
    sx, sy = ix - ORIGIN_X, iy - ORIGIN_Y
    gx, gz = sy + sx / 2, sy - sx / 2
    return 1080 - gz * 1050 / 1470, gx * 680 / 952 + 60


def near(a, b):
    return abs(a - b) <= HALF_LINE


def on_box(x, y, depth, width):
    """The outline of a box of the given depth and width on both goal lines."""
    top, bottom = CY - width / 2, CY + width / 2
    for line, inner in ((X0, X0 + depth), (X1, X1 - depth)):
        lo, hi = min(line, inner), max(line, inner)
        if lo - HALF_LINE <= x <= hi + HALF_LINE and (near(y, top) or near(y, bottom)):
            return True
        if near(x, inner) and top - HALF_LINE <= y <= bottom + HALF_LINE:
            return True
    return False


def on_arc(x, y, cx, cy, r):
    return abs(math.hypot(x - cx, y - cy) - r) <= HALF_LINE


def colour(x, y):
    if not (X0 - HALF_LINE <= x <= X1 + HALF_LINE and Y0 - HALF_LINE <= y <= Y1 + HALF_LINE):
        return SURROUND
    if near(x, X0) or near(x, X1) or near(y, Y0) or near(y, Y1) or near(x, CX):
        return WHITE
    if on_arc(x, y, CX, CY, 91.5) or math.hypot(x - CX, y - CY) <= 4:
        return WHITE
    if on_box(x, y, 165, 403) or on_box(x, y, 55, 183):
        return WHITE
    for spot, outward in ((X0 + 110, 1), (X1 - 110, -1)):
        if math.hypot(x - spot, y - CY) <= 4:
            return WHITE
        # The arc outside the penalty area.
        if (x - spot) * outward > 55 and on_arc(x, y, spot, CY, 91.5):
            return WHITE
    return LIGHT if int((x - X0) // STRIPE) % 2 == 0 else DARK


def png(rows, w, h):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 3, 0, 0, 0)) +
            chunk(b"PLTE", bytes(c for rgb in PALETTE for c in rgb)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    rows = [[colour(*pitch_of(ix + 0.5, iy + 0.5)) for ix in range(W)] for iy in range(H)]
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ground", "map")
    os.makedirs(here, exist_ok=True)
    for name, left, top in (("lt", 0, 0), ("rt", TILE_W, 0), ("lb", 0, TILE_H), ("rb", TILE_W, TILE_H)):
        tile = [r[left:left + TILE_W] for r in rows[top:top + TILE_H]]
        with open(os.path.join(here, "map_%s_1.pvr.ccz" % name), "wb") as f:
            f.write(png(tile, TILE_W, TILE_H))


if __name__ == "__main__":
    main()
