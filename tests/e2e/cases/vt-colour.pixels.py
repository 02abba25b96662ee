"""Reads an 8-bit PNG and says whether it is RGB and shows colours: enough
pixels of a clear hue (blue and green, as ls gives folders and programs).

usage: vt-colour.pixels.py PNG
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from png_pixels import pixels  # noqa: E402


def main():
    (_, _, colour_type), rows = pixels(sys.argv[1])
    if colour_type != 2:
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
