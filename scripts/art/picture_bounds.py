#!/usr/bin/env python3
"""Writes src/views/map/map_picture_bounds.inc: for every building picture
in assets/pictures/ (building_*.svg), the box its drawing covers, as
fractions of the picture (left, top, right, bottom; y down).

Every level of a building is drawn at one scale on the same canvas, so the
first levels cover little of it; the upgrade popup uses these boxes to show
each picture filling its frame.

    scripts/art/picture_bounds.py [--into DIR]

It reads the building pictures where it writes (the repository, or DIR), so
it runs after gen_village_art.py; scripts/gen-art runs both. Needs
rsvg-convert (Debian librsvg2-bin)."""

import glob
import os
import struct
import subprocess
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svg_kit import PICTURES, Output  # noqa: E402

SIZE = 256
# Pixels fainter than this (alpha of 255) are shadow edges and sparkles'
# glow, not the building.
ALPHA_MIN = 40


def _rgba_rows(png):
    """Rows of an 8-bit RGBA, non-interlaced PNG (what rsvg-convert writes)."""
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, data, width, height = 8, b"", 0, 0
    while pos < len(png):
        length, kind = struct.unpack(">I4s", png[pos:pos + 8])
        body = png[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour != 6 or interlace != 0:
                raise ValueError("expected 8-bit RGBA without interlace")
        elif kind == b"IDAT":
            data += body
        pos += 12 + length
    raw = zlib.decompress(data)
    stride = width * 4
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, rows


def covered_box(svg_path):
    png = subprocess.run(["rsvg-convert", "-w", str(SIZE), "-h", str(SIZE), svg_path],
                         check=True, capture_output=True).stdout
    width, height, rows = _rgba_rows(png)
    xs, ys = [], []
    for y, row in enumerate(rows):
        hit = [x for x in range(width) if row[x * 4 + 3] >= ALPHA_MIN]
        if hit:
            xs += (hit[0], hit[-1] + 1)
            ys.append(y)
    if not xs:
        return (0.0, 0.0, 1.0, 1.0)
    return (min(xs) / width, min(ys) / height, max(xs) / width, (max(ys) + 1) / height)


def main():
    out = Output("Writes the boxes the building pictures cover.")
    try:
        subprocess.run(["rsvg-convert", "--version"], check=True, capture_output=True)
    except (OSError, subprocess.CalledProcessError):
        sys.exit("picture_bounds.py: rsvg-convert is needed (apt-get install librsvg2-bin)")
    lines = ["// Written by scripts/art/picture_bounds.py: the box each building picture's",
             "// drawing covers, as fractions of the picture (left, top, right, bottom; y down).", ""]
    pictures = sorted(glob.glob(os.path.join(out.root, PICTURES, "building_*.svg")))
    for path in pictures:
        name = os.path.splitext(os.path.basename(path))[0]
        box = covered_box(path)
        lines.append('{"%s", {%.3ff, %.3ff, %.3ff, %.3ff}},' % ((name,) + box))
    out.write(os.path.join("src", "views", "map", "map_picture_bounds.inc"), "\n".join(lines) + "\n")
    print("wrote the boxes of %d pictures under %s" % (len(pictures), out.root))


if __name__ == "__main__":
    main()
