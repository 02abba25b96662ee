#!/usr/bin/python3
"""The emulated screen, as drawn, against pyte's idea of the same stream.

usage: pyte_reference.py [EMULATOR ARGUMENTS...] GRID_OF_FRAME

Each case is a stream of bytes a program might write; the grid that the
frame draws must read as pyte's screen does, row for row.
"""
import subprocess
import sys

import pyte

CASES = [
    ("lines", 24, 80, b"first line\r\nsecond line\r\n\tafter a tab\r\n"),
    ("cursor addressing", 24, 80, b"\x1b[5;10HX\x1b[1;1HY\x1b[10;70Hright\x1b[3;3H"),
    ("relative moves", 24, 80, b"\x1b[10;10Ho\x1b[2Au\x1b[3Cr\x1b[4Bd\x1b[6Dl"),
    ("erase in line", 24, 80,
     b"0123456789\r\n0123456789\r\n0123456789"
     b"\x1b[1;5H\x1b[K\x1b[2;5H\x1b[1K\x1b[3;5H\x1b[2K"),
    ("erase in display", 24, 80,
     b"aaaa\r\nbbbb\r\ncccc\r\ndddd\x1b[2;3H\x1b[J\x1b[1;2H\x1b[1J"),
    ("clear and home", 24, 80, b"gone\r\ngone\x1b[2J\x1b[Hkept"),
    ("insert and delete characters", 24, 80, b"abcdef\x1b[1;3H\x1b[2@XY\x1b[1;8H\x1b[1P"),
    ("insert and delete lines", 10, 30,
     b"1\r\n2\r\n3\r\n4\r\n5\x1b[2;1H\x1b[2L\x1b[5;1H\x1b[1M"),
    ("scroll region", 10, 30,
     b"\x1b[2;5rtop\x1b[2;1Hin\r\nthe\r\nregion\r\nscrolls\r\nhere\r\nnow\x1b[r\x1b[10;1Hbottom"),
    ("reverse index at the top", 10, 30, b"one\r\ntwo\x1b[1;1H\x1bMnew top"),
    ("wrapping", 10, 30, b"x" * 45 + b"\r\n" + b"y" * 30 + b"z"),
    ("scrolling off the top", 10, 30, b"".join(b"line %d\r\n" % n for n in range(1, 26))),
    ("progress with carriage returns", 24, 80,
     b"loading 1/3\rloading 2/3\rloading 3/3\r\ndone"),
    ("backspace", 24, 80, b"abc\x08\x08X"),
    ("saved cursor", 24, 80, b"\x1b[4;4Hsaved\x1b7\x1b[10;1Hmoved\x1b8back"),
    ("attributes leave the text", 24, 80,
     b"\x1b[1mbold\x1b[0m \x1b[4;7munder reverse\x1b[0m \x1b[31;42mcolour\x1b[0m"),
    ("erase characters", 24, 80, b"abcdefgh\x1b[1;3H\x1b[3X"),
    ("utf-8", 24, 80, "caf\u00e9 \u00fcber \u2190 \u2192".encode()),
]


def pyte_rows(rows, cols, stream):
    screen = pyte.Screen(cols, rows)
    pyte.ByteStream(screen).feed(stream)
    return [line.rstrip() for line in screen.display]


def drawn_rows(tool, rows, cols, stream):
    result = subprocess.run([*tool, str(rows), str(cols)], input=stream,
                            capture_output=True, check=True)
    return result.stdout.decode().split("\n")[:rows]


def main():
    tool = sys.argv[1:]
    failures = 0
    for name, rows, cols, stream in CASES:
        expected = pyte_rows(rows, cols, stream)
        drawn = drawn_rows(tool, rows, cols, stream)
        if drawn != expected:
            failures += 1
            print(f"FAILED: {name}")
            for number, (ours, theirs) in enumerate(zip(drawn, expected)):
                if ours != theirs:
                    print(f"  row {number}: drawn {ours!r}, pyte {theirs!r}")
    print(f"{len(CASES) - failures} of {len(CASES)} streams drawn as pyte reads them")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
