#!/usr/bin/env python3
"""Whether two PNG files show the same pixels, whatever their encoding: each
is decoded (8-bit, not interlaced, as the simulator writes them) and the rows
compared. Exits 0 when they match, 1 with where they differ otherwise.

usage: same_pixels.py PNG PNG
"""
import struct
import sys
import zlib

CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def pixels(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError(f'{path} is not a PNG file')
    at, idat, header = 8, b'', None
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or interlace or colour not in CHANNELS:
        raise ValueError(f'{path}: only 8-bit PNGs without interlacing are read here')
    step = CHANNELS[colour]
    stride = width * step
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = row[x - step] if x >= step else 0
            up = previous[x]
            corner = previous[x - step] if x >= step else 0
            if kind == 1:
                row[x] = (row[x] + left) & 0xFF
            elif kind == 2:
                row[x] = (row[x] + up) & 0xFF
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                row[x] = (row[x] + paeth(left, up, corner)) & 0xFF
        rows.append(bytes(row))
        previous = row
    return (width, height, colour), rows


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    (shape_a, rows_a), (shape_b, rows_b) = pixels(sys.argv[1]), pixels(sys.argv[2])
    if shape_a != shape_b:
        print(f'{sys.argv[1]} is {shape_a[0]}x{shape_a[1]}, {sys.argv[2]} {shape_b[0]}x{shape_b[1]}')
        return 1
    differing = [y for y, (a, b) in enumerate(zip(rows_a, rows_b)) if a != b]
    if differing:
        print(f'{len(differing)} rows differ, from row {differing[0]} to row {differing[-1]}')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
