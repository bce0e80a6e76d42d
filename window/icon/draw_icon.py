#!/usr/bin/env python3
"""Draws the program's icon, a handheld radio sending, as a 32 x 32 picture
in the 16 standard colours, and writes it as zelvo.ico (for Windows, at 32,
16, 48 and 256 px), zelvo.png (32 px), zelvo-N.png at the desktop's other
sizes and the web page's (192 and 512 px), zelvo-maskable-512.png (the
page's icon for a phone's home screen), zelvo.svg (the same pixels as a
scalable picture) and zelvo_xpm.hpp (the picture at 32, 16 and 48 px as C++
source, which the Linux window reads without an image decoder).

Every size is the one 32 x 32 picture, resampled by nearest neighbour:
each pixel of a size is one pixel of the picture, so no size has a colour
or a blend the picture does not. Enlargements by a whole number repeat each
pixel; 48 px repeats them once and twice in turn. The reductions (16 and
24 px) keep a pixel of each column at its middle and of each row at its top,
a choice that keeps the antenna, both signal arcs on each side, the
display and the red key at both sizes."""

import math
import pathlib
import struct
import sys
import zlib

# The 16 standard colours, in their usual order.
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
CLEAR, NAVY, TEAL, SILVER, GRAY, RED, LIME, YELLOW, BLUE, AQUA, WHITE = 0, 4, 6, 7, 8, 9, 10, 11, 12, 14, 15
SIZE = 32
# The desktop's icon sizes beside the picture's own, and Windows' frames
# after the 32 px one, which stays first and as it always was.
DESKTOP_SIZES = (16, 24, 48, 64, 128, 256)
ICO_SIZES = (32, 16, 48, 256)
# The window's own icon, beside the 32 px picture.
WINDOW_SIZES = (16, 48)
# The web page's icons beside its 32 px one, which is the picture, and the
# size of the one a home screen crops.
PAGE_SIZES = (192, 512)
MASKABLE_SIZE = 512


def draw():
    px = [[CLEAR] * SIZE for _ in range(SIZE)]

    def rect(x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                px[y][x] = c

    # Rounded blue tile.
    r = 5
    for y in range(SIZE):
        for x in range(SIZE):
            cx = min(max(x, r), SIZE - 1 - r)
            cy = min(max(y, r), SIZE - 1 - r)
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + 1:
                px[y][x] = BLUE if (x + y) < 34 else NAVY

    # Signal arcs around the antenna tip.
    tip = (19.5, 5.5)
    for y in range(SIZE):
        for x in range(SIZE):
            d = math.hypot(x + 0.5 - tip[0], y + 0.5 - tip[1])
            angle = math.degrees(math.atan2(tip[1] - (y + 0.5), x + 0.5 - tip[0]))
            if -50 <= angle <= 50 or 130 <= angle or angle <= -130:
                if 3.6 <= d <= 4.8 or 7.4 <= d <= 8.6:
                    px[y][x] = YELLOW

    # Antenna, then the radio body with its display and keys.
    rect(19, 4, 20, 12, GRAY)
    rect(19, 4, 19, 12, SILVER)
    rect(10, 12, 22, 29, GRAY)
    rect(11, 13, 21, 28, SILVER)
    rect(12, 14, 20, 18, TEAL)
    rect(13, 15, 19, 17, AQUA)
    for ky in (21, 24, 27):
        for kx in (12, 15, 18):
            rect(kx, ky - 1, kx + 1, ky, GRAY)
    rect(18, 20, 19, 20, RED)
    rect(12, 13, 13, 13, WHITE)
    return px


def resample(px, size):
    return [[px[y * SIZE // size][(2 * x + 1) * SIZE // (2 * size)] for x in range(size)] for y in range(size)]


def four_bit_rows(px):
    for row in px:
        yield bytes((row[x] << 4) | row[x + 1] for x in range(0, len(row), 2))


def png_bytes(px, see_through=True):
    size = len(px)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\0" + row for row in four_bit_rows(px))  # no filter
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 4, 3, 0, 0, 0))
    png += chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE))
    if see_through:
        png += chunk(b"tRNS", bytes([0]))  # black is the see-through colour
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    return png


def maskable(px, size):
    # A home screen crops an icon to its own shape, and every shape keeps
    # the middle circle, four fifths of the width. The picture, enlarged by
    # the largest whole factor whose square's diagonal fits that circle
    # (scale * SIZE * sqrt(2) <= 0.8 * size), is centred in it on white,
    # and no pixel is see-through, as a cropped icon has nothing behind it.
    scale = math.isqrt(16 * size * size // (50 * SIZE * SIZE))
    offset = (size - scale * SIZE) // 2
    out = [[WHITE] * size for _ in range(size)]
    for y, row in enumerate(resample(px, scale * SIZE)):
        for x, c in enumerate(row):
            if c != CLEAR:
                out[offset + y][offset + x] = c
    return out


def ico_bitmap(px):
    # A 16-colour bitmap, bottom-up, with its see-through mask; rows of
    # both are padded to whole 32-bit words.
    size = len(px)
    xor = bytearray()
    mask = bytearray()
    for row, packed in zip(reversed(px), reversed(list(four_bit_rows(px)))):
        xor += packed + bytes(-len(packed) % 4)
        bits = 0
        for x, c in enumerate(row):
            if c == CLEAR:
                bits |= 1 << (size - 1 - x)
        row_mask = bits.to_bytes((size + 7) // 8, "big")
        mask += row_mask + bytes(-len(row_mask) % 4)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    return header + palette + bytes(xor) + bytes(mask)


def write_ico(px, path):
    # 256 px as a PNG, as Windows takes that size; the others as bitmaps.
    images = [png_bytes(resample(px, s)) if s == 256 else ico_bitmap(resample(px, s)) for s in ICO_SIZES]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    for size, image in zip(ICO_SIZES, images):
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 16, 0, 1, 4, len(image), offset)
        offset += len(image)
    path.write_bytes(directory + b"".join(images))


def write_png(px, path, see_through=True):
    path.write_bytes(png_bytes(px, see_through))


def write_svg(px, path):
    # One square a pixel, a run of one colour along a row as one rectangle;
    # crisp edges keep the pixels sharp at any size.
    rects = []
    for y, row in enumerate(px):
        x = 0
        while x < SIZE:
            end = x
            while end < SIZE and row[end] == row[x]:
                end += 1
            if row[x] != CLEAR:
                r, g, b = PALETTE[row[x]]
                rects.append(f'<rect x="{x}" y="{y}" width="{end - x}" height="1" fill="#{r:02X}{g:02X}{b:02X}"/>')
            x = end
    path.write_text(f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
                    f'viewBox="0 0 {SIZE} {SIZE}" shape-rendering="crispEdges">\n'
                    + "".join(f"  {r}\n" for r in rects) + "</svg>\n")


def xpm_array(name, px):
    # One character a colour, "a" to "p" in palette order; the see-through
    # colour is None, as the PNG's tRNS makes it.
    keys = "abcdefghijklmnop"
    size = len(px)
    lines = [f"{size} {size} {len(PALETTE)} 1"]
    for i, (r, g, b) in enumerate(PALETTE):
        lines.append(f"{keys[i]} c " + ("None" if i == CLEAR else f"#{r:02X}{g:02X}{b:02X}"))
    lines += ["".join(keys[c] for c in row) for row in px]
    body = ",\n".join(f'    "{line}"' for line in lines)
    return f"inline constexpr const char* {name}[] = {{\n{body},\n}};\n"


def write_xpm(px, path):
    # The picture, and the window's smaller and larger sizes, so that a
    # title bar or a task bar takes a size drawn here rather than scaling.
    arrays = [xpm_array("zelvo_xpm", px)]
    arrays += [xpm_array(f"zelvo_xpm_{s}", resample(px, s)) for s in WINDOW_SIZES]
    # The window takes them all from one list, so a size added here is one it shows.
    names = ", ".join(["zelvo_xpm"] + [f"zelvo_xpm_{s}" for s in WINDOW_SIZES])
    arrays.append("// Every size of the window's icon.\n"
                  f"inline constexpr const char* const* zelvo_window_xpms[] = {{{names}}};\n")
    path.write_text("// Written by draw_icon.py: the icon as XPM pictures.\n#pragma once\n\n" + "\n".join(arrays))


if __name__ == "__main__":
    # Into the given folder (to compare with the files kept here), or beside this script.
    here = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent)
    picture = draw()
    write_ico(picture, here / "zelvo.ico")
    write_png(picture, here / "zelvo.png")
    write_xpm(picture, here / "zelvo_xpm.hpp")
    write_svg(picture, here / "zelvo.svg")
    for size in DESKTOP_SIZES + PAGE_SIZES:
        write_png(resample(picture, size), here / f"zelvo-{size}.png")
    write_png(maskable(picture, MASKABLE_SIZE), here / f"zelvo-maskable-{MASKABLE_SIZE}.png", see_through=False)
