#!/usr/bin/python3
"""The grid a frame dump drew, in cells of 6 by 10 from (10, 10), against
tmux's screen of vttest's first test of cursor movements at the same size.

usage: vt-vttest.compare.py DUMP ROWS COLS
"""
import os
import re
import subprocess
import sys
import time


def drawn_grid(dump, rows, cols):
    grid = [[" "] * cols for _ in range(rows)]
    with open(dump, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            match = re.match(r"string (-?\d+) (-?\d+) (.*)$", line.rstrip("\n"))
            if not match:
                continue
            x, y = int(match.group(1)) - 10, int(match.group(2)) - 10
            # Bold drawn a second time a pixel over lands on the same cells.
            if x < 0 or y < 0 or x % 6 or y % 10 or y // 10 >= rows:
                continue
            text = re.sub(r"\\x([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)), match.group(3))
            for offset, character in enumerate(text):
                if x // 6 + offset < cols:
                    grid[y // 10][x // 6 + offset] = character
    return ["".join(row).rstrip() for row in grid]


def tmux_grid(rows, cols):
    socket = "quenda-vttest-%d" % os.getpid()
    tmux = ["tmux", "-L", socket]
    try:
        subprocess.run(tmux + ["-f", "/dev/null", "new-session", "-d", "-x", str(cols), "-y",
                               str(rows), "env TERM=xterm vttest"], check=True)
        subprocess.run(tmux + ["set-option", "status", "off"], check=True)

        def screen_with(text, deadline=10.0):
            end = time.monotonic() + deadline
            while time.monotonic() < end:
                shown = subprocess.run(tmux + ["capture-pane", "-p"], capture_output=True,
                                       text=True, check=True).stdout
                if text in shown:
                    return shown
                time.sleep(0.05)
            sys.exit("tmux never showed %r" % text)

        screen_with("Enter choice number")
        subprocess.run(tmux + ["send-keys", "-l", "1\r"], check=True)
        screen_with("Push <RETURN>")
        # The whole screen is written before the prompt; a moment more for tmux to take it all.
        time.sleep(0.3)
        shown = screen_with("Push <RETURN>")
    finally:
        subprocess.run(tmux + ["kill-server"], capture_output=True)
    lines = [line.rstrip() for line in shown.split("\n")[:rows]]
    return lines + [""] * (rows - len(lines))


def main():
    dump, rows, cols = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    drawn = drawn_grid(dump, rows, cols)
    expected = tmux_grid(rows, cols)
    differing = [n for n in range(rows) if drawn[n] != expected[n]]
    for n in differing:
        print("row %2d: drawn %r\n        tmux  %r" % (n, drawn[n], expected[n]), file=sys.stderr)
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
