#!/usr/bin/env python3
"""Whether two PNG files show the same pixels, whatever their encoding: each
is decoded (8-bit, not interlaced, as the simulator writes them) and the rows
compared. Exits 0 when they match, 1 with where they differ otherwise.

usage: same_pixels.py PNG PNG
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
from png_pixels import pixels  # noqa: E402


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
