#!/usr/bin/env python3
"""Draws the program's icon, a handheld radio sending, as a 32 x 32 picture
in the 16 standard colours, and writes it as zelvo.ico, zelvo.png and
zelvo_xpm.hpp (the picture as C++ source, which the Linux window reads
without an image decoder)."""

import math
import pathlib
import struct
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


def write_ico(px, path):
    stride = SIZE // 2  # 4 bits a pixel
    xor = bytearray()
    mask = bytearray()
    for row in reversed(px):  # bottom-up
        for x in range(0, SIZE, 2):
            xor.append((row[x] << 4) | row[x + 1])
        bits = 0
        for x, c in enumerate(row):
            if c == CLEAR:
                bits |= 1 << (SIZE - 1 - x)
        mask += bits.to_bytes(4, "big")
    assert len(xor) == stride * SIZE
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    image = header + palette + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 22)
    path.write_bytes(directory + image)


def write_png(px, path):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = bytearray()
    for row in px:
        raw.append(0)  # no filter
        for x in range(0, SIZE, 2):
            raw.append((row[x] << 4) | row[x + 1])
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 4, 3, 0, 0, 0))
    png += chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE))
    png += chunk(b"tRNS", bytes([0]))  # black is the see-through colour
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    path.write_bytes(png)


def write_xpm(px, path):
    # One character a colour, "a" to "p" in palette order; the see-through
    # colour is None, as the PNG's tRNS makes it.
    keys = "abcdefghijklmnop"
    lines = [f"{SIZE} {SIZE} {len(PALETTE)} 1"]
    for i, (r, g, b) in enumerate(PALETTE):
        lines.append(f"{keys[i]} c " + ("None" if i == CLEAR else f"#{r:02X}{g:02X}{b:02X}"))
    lines += ["".join(keys[c] for c in row) for row in px]
    body = ",\n".join(f'    "{line}"' for line in lines)
    path.write_text("// Written by draw_icon.py: the icon as an XPM picture.\n#pragma once\n\n"
                    f"inline constexpr const char* zelvo_xpm[] = {{\n{body},\n}};\n")


if __name__ == "__main__":
    here = pathlib.Path(__file__).resolve().parent
    picture = draw()
    write_ico(picture, here / "zelvo.ico")
    write_png(picture, here / "zelvo.png")
    write_xpm(picture, here / "zelvo_xpm.hpp")
