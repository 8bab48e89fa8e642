#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""@brief Draws the calculator's icon: assets/default-ico.png (64 x 64 RGBA) and its other sizes.

A dark-grey calculator body with a light display bar, a red key beside it
and a grid of light-grey keys, in the colours of the window's style sheet.
Shapes are rounded rectangles whose edges are anti-aliased from their exact
signed distance, so the picture needs no supersampling and no library beyond
Python's own (zlib and struct write the PNG). The layout is drawn on a 64-unit
grid; --size scales the shapes before they are rendered, so every size is
painted from the shapes themselves, not enlarged from the 64-pixel picture.
--svg writes the same shapes as a scalable SVG. The output is the same bytes
on every run and every machine.

    python3 scripts/make-icon.py [--size 64] [--output assets/default-ico.png]
    python3 scripts/make-icon.py --size 128 --output assets/default-ico-128.png
    python3 scripts/make-icon.py --svg --output assets/default-ico.svg
"""

import argparse
import pathlib
import struct
import zlib

REPO = pathlib.Path(__file__).resolve().parent.parent
OUTPUT = REPO / "assets" / "default-ico.png"
# The grid the layout below is drawn on; also the default size in pixels.
GRID = 64

BODY = (0x55, 0x55, 0x55)
DISPLAY = (0xE5, 0xE5, 0xE5)
KEY = (0xB9, 0xB9, 0xB9)
RED_KEY = (0xDD, 0x63, 0x5A)

# Pixel edges, chosen so that every straight edge falls on a pixel boundary:
# the body spans x 6..58 and y 2..62, keys are 9 x 7 with 2-pixel gaps.
BODY_BOX = (6.0, 2.0, 58.0, 62.0, 8.0)
INSET = 5.0
GAP = 2.0
COLUMNS = 4
KEY_ROWS = 4
TOP_ROW_HEIGHT = 14.0


def rounded_rect_coverage(px, py, box):
    """@brief Fraction of the pixel centred at (px, py) that a rounded rectangle covers.

    @param box (left, top, right, bottom, corner radius) in pixel edges.
    @note The coverage is 0.5 minus the signed distance from the pixel centre
          to the outline, clamped to [0, 1]: a one-pixel-wide linear ramp.
    """
    left, top, right, bottom, radius = box
    half_w = (right - left) / 2
    half_h = (bottom - top) / 2
    qx = abs(px - (left + half_w)) - (half_w - radius)
    qy = abs(py - (top + half_h)) - (half_h - radius)
    outside = (max(qx, 0.0) ** 2 + max(qy, 0.0) ** 2) ** 0.5
    distance = outside + min(max(qx, qy), 0.0) - radius
    return min(max(0.5 - distance, 0.0), 1.0)


def layout():
    """@brief The shapes to paint, back to front, as (box, colour) pairs.

    The top row holds the display over three columns and the red key in the
    fourth, as the window does; four rows of keys follow.
    """
    left, top, right, bottom, _ = BODY_BOX
    shapes = [(BODY_BOX, BODY)]
    inner_left, inner_right = left + INSET, right - INSET
    column_width = (inner_right - inner_left - GAP * (COLUMNS - 1)) / COLUMNS
    column_x = [inner_left + c * (column_width + GAP) for c in range(COLUMNS)]

    row_top = top + INSET
    display_right = column_x[COLUMNS - 2] + column_width
    shapes.append(((inner_left, row_top, display_right, row_top + TOP_ROW_HEIGHT, 3.0),
                   DISPLAY))
    shapes.append(((column_x[-1], row_top, inner_right, row_top + TOP_ROW_HEIGHT, 2.5),
                   RED_KEY))

    keys_top = row_top + TOP_ROW_HEIGHT + GAP
    keys_bottom = bottom - INSET
    row_height = (keys_bottom - keys_top - GAP * (KEY_ROWS - 1)) / KEY_ROWS
    for row in range(KEY_ROWS):
        y = keys_top + row * (row_height + GAP)
        for x in column_x:
            shapes.append(((x, y, x + column_width, y + row_height, 2.0), KEY))
    return shapes


def scaled(shapes, size):
    """@brief The shapes with every coordinate and radius scaled from GRID to size units."""
    factor = size / GRID
    return [(tuple(value * factor for value in box), colour) for box, colour in shapes]


def render(size):
    """@brief Paints the icon at size x size pixels.

    @return size rows of size (r, g, b, a) tuples, straight (not premultiplied) alpha.
    """
    shapes = layout() if size == GRID else scaled(layout(), size)
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            red = green = blue = alpha = 0.0
            for box, colour in shapes:
                cover = rounded_rect_coverage(x + 0.5, y + 0.5, box)
                if cover == 0.0:
                    continue
                # Porter-Duff "over" on premultiplied values.
                red = colour[0] * cover + red * (1 - cover)
                green = colour[1] * cover + green * (1 - cover)
                blue = colour[2] * cover + blue * (1 - cover)
                alpha = cover + alpha * (1 - cover)
            if alpha == 0.0:
                row.append((0, 0, 0, 0))
            else:
                row.append((round(red / alpha), round(green / alpha),
                            round(blue / alpha), round(alpha * 255)))
        pixels.append(row)
    return pixels


def png_chunk(kind, data):
    """@brief One PNG chunk: length, type, data and the CRC of type and data."""
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def encode_png(pixels):
    """@brief Encodes RGBA rows as an 8-bit truecolour-with-alpha PNG.

    @note Every scanline uses the "Sub" filter (type 1): runs of one colour
          become runs of zeros, which deflate packs well.
    """
    size = len(pixels)
    raw = bytearray()
    for row in pixels:
        raw.append(1)
        previous = (0, 0, 0, 0)
        for pixel in row:
            raw.extend((value - before) & 0xFF for value, before in zip(pixel, previous))
            previous = pixel
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n"
            + png_chunk(b"IHDR", header)
            + png_chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + png_chunk(b"IEND", b""))


def svg_number(value):
    """@brief A coordinate as SVG text: no trailing zeros, so 6.0 is written 6."""
    return f"{value:.4f}".rstrip("0").rstrip(".")


def encode_svg():
    """@brief The layout as an SVG document on the GRID x GRID view box, one rect per shape."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- SPDX-License-Identifier: MIT -->',
             f'<svg xmlns="http://www.w3.org/2000/svg" width="{GRID}" height="{GRID}" '
             f'viewBox="0 0 {GRID} {GRID}">']
    for (left, top, right, bottom, radius), colour in layout():
        fill = "#{:02X}{:02X}{:02X}".format(*colour)
        lines.append(f'  <rect x="{svg_number(left)}" y="{svg_number(top)}" '
                     f'width="{svg_number(right - left)}" height="{svg_number(bottom - top)}" '
                     f'rx="{svg_number(radius)}" fill="{fill}"/>')
    lines.append("</svg>")
    return ("\n".join(lines) + "\n").encode("ascii")


def main():
    """@brief Writes the icon to --output, as a PNG of --size pixels or as an SVG."""
    parser = argparse.ArgumentParser(description="Draw the calculator's icon.")
    parser.add_argument("--output", type=pathlib.Path, default=OUTPUT)
    parser.add_argument("--size", type=int, default=GRID, help="width and height in pixels")
    parser.add_argument("--svg", action="store_true", help="write a scalable SVG instead")
    args = parser.parse_args()
    if args.svg:
        data = encode_svg()
        args.output.write_bytes(data)
        print(f"wrote {args.output} ({len(data)} bytes, SVG)")
        return
    data = encode_png(render(args.size))
    args.output.write_bytes(data)
    print(f"wrote {args.output} ({len(data)} bytes, {args.size}x{args.size} RGBA)")


if __name__ == "__main__":
    main()
