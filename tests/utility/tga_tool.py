#!/usr/bin/env python3
"""An independent TGA reader and grey-image writer for the tests, on the standard library only.

  tga_tool.py read FILE
      prints "width height bits", then one line per row from the top: the pixels as ARGB hex
  tga_tool.py write-grey FILE WIDTH HEIGHT ID GREY...
      writes an uncompressed 8-bit grey TGA (type 3) with the image ID text, rows bottom first;
      the grey values are given top row first
"""
import struct
import sys


def read(path):
    data = open(path, "rb").read()
    (id_length, map_type, image_type, _map_first, map_length, map_bits, _x, _y, width, height,
     bits, descriptor) = struct.unpack("<BBBHHBHHHHBB", data[:18])
    if image_type not in (2, 3):
        raise SystemExit(f"image type {image_type} is not uncompressed")
    offset = 18 + id_length + (map_length * ((map_bits + 7) // 8) if map_type == 1 else 0)
    step = bits // 8
    rows = []
    for row in range(height):
        line = []
        for x in range(width):
            p = data[offset + (row * width + x) * step:][:step]
            if bits == 8:
                argb = 0xFF000000 | p[0] * 0x010101
            elif bits == 24:
                argb = 0xFF000000 | p[2] << 16 | p[1] << 8 | p[0]
            else:
                argb = p[3] << 24 | p[2] << 16 | p[1] << 8 | p[0]
            line.append(f"{argb:08x}")
        rows.append(" ".join(line))
    if not descriptor & 0x20:  # origin at the lower left: the first row stored is the bottom one
        rows.reverse()
    print(width, height, bits)
    print("\n".join(rows))


def write_grey(path, width, height, image_id, greys):
    width, height = int(width), int(height)
    ident = image_id.encode("latin-1")
    header = struct.pack("<BBBHHBHHHHBB", len(ident), 0, 3, 0, 0, 0, 0, 0, width, height, 8, 0)
    values = [int(g) for g in greys]
    rows = [values[y * width:(y + 1) * width] for y in range(height)]
    with open(path, "wb") as out:
        out.write(header + ident + b"".join(bytes(row) for row in reversed(rows)))


if __name__ == "__main__":
    if sys.argv[1] == "read":
        read(sys.argv[2])
    elif sys.argv[1] == "write-grey":
        write_grey(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5], sys.argv[6:])
    else:
        raise SystemExit(__doc__)
