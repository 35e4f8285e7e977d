#!/usr/bin/env python3
"""Writes the seed files of fuzz_bmp: tiny valid BMPs of every depth and layout the reader
accepts. Run from anywhere; the files land next to this script, in bmp/."""
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "bmp")


def bmp(width, height, bits, palette=(), header=40, compression=0, masks=None):
    rows = abs(height)
    stride = (width * bits + 31) // 32 * 4
    entry = 3 if header == 12 else 4
    extra_masks = compression == 3 and header == 40
    offset = 14 + header + (12 if extra_masks else 0) + len(palette) * entry
    out = bytearray(b"BM" + struct.pack("<IHHI", offset + stride * rows, 0, 0, offset))
    if header == 12:
        out += struct.pack("<IHHHH", 12, width, height, 1, bits)
    else:
        info = struct.pack("<IiiHHIIiiII", header, width, height, 1, bits, compression,
                           stride * rows, 0, 0, len(palette), 0)
        if header >= 52:
            info += struct.pack("<III", *(masks or (0xFF0000, 0xFF00, 0xFF)))
        out += info + bytes(header - len(info))
        if extra_masks:
            out += struct.pack("<III", *(masks or (0xFF0000, 0xFF00, 0xFF)))
    for r, g, b in palette:
        out += bytes((b, g, r)) + (b"" if entry == 3 else b"\0")
    for y in range(rows):
        row = bytearray(stride)
        for x in range(width):
            v = (x * 7 + y * 3) & ((1 << min(bits, 8)) - 1)
            if bits == 1:
                row[x // 8] |= (v & 1) << (7 - x % 8)
            elif bits == 4:
                row[x // 2] |= (v & 15) << (4 if x % 2 == 0 else 0)
            elif bits == 8:
                row[x] = v
            else:
                px = bytes(((x * 40) & 255, (y * 60) & 255, (x * y) & 255))
                row[x * bits // 8:x * bits // 8 + 3] = px
        out += row
    return bytes(out)


def grey(n):
    return [(i * 255 // max(n - 1, 1),) * 3 for i in range(n)]


SEEDS = {
    "1bit.bmp": bmp(9, 3, 1, [(0, 0, 0), (255, 255, 255)]),
    "4bit.bmp": bmp(5, 2, 4, grey(16)),
    "4bit_short_table.bmp": bmp(5, 2, 4, grey(6)),
    "8bit_top_down.bmp": bmp(3, -3, 8, grey(256)),
    "8bit_core.bmp": bmp(4, 2, 8, grey(256), header=12),
    "24bit.bmp": bmp(3, 2, 24),
    "32bit.bmp": bmp(2, 2, 32),
    "32bit_bitfields.bmp": bmp(2, 3, 32, compression=3),
    "32bit_bitfields_v5_top_down.bmp": bmp(3, -2, 32, header=124, compression=3,
                                           masks=(0xFF, 0xFF00, 0xFF0000)),
}

if __name__ == "__main__":
    os.makedirs(HERE, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)
