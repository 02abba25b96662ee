"""Reads an 8-bit PNG and says whether it is RGB and shows colours: enough
pixels of a clear hue (blue and green, as ls gives folders and programs).

usage: vt-colour.pixels.py PNG
"""
import struct
import sys
import zlib


def rows_of(path):
    with open(path, "rb") as png:
        data = png.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path} is not a PNG")
    at, chunks, header = 8, b"", None
    while at < len(data):
        (length,) = struct.unpack(">I", data[at : at + 4])
        kind = data[at + 4 : at + 8]
        body = data[at + 8 : at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks += body
        at += 12 + length
    width, height, depth, colour_type = header[:4]
    if depth != 8 or colour_type not in (0, 2):
        sys.exit(f"{path} is {depth}-bit of colour type {colour_type}")
    channels = 3 if colour_type == 2 else 1
    raw = zlib.decompress(chunks)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1 : start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                nearest = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                              (abs(guess - corner), 2, corner))[2]
                line[i] = (line[i] + nearest) & 0xFF
        rows.append(line)
        previous = line
    return channels, rows


def main():
    channels, rows = rows_of(sys.argv[1])
    if channels != 3:
        sys.exit(f"{sys.argv[1]} is grey, not RGB")
    blue = green = 0
    for line in rows:
        for i in range(0, len(line), 3):
            r, g, b = line[i], line[i + 1], line[i + 2]
            if b > r + 64 and b > g + 64:
                blue += 1
            elif g > r + 64 and g > b + 64:
                green += 1
    print(f"blue pixels {blue}, green pixels {green}")
    if blue < 20 or green < 20:
        sys.exit("too few blue or green pixels")


main()
