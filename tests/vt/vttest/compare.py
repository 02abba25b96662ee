#!/usr/bin/python3
"""vttest's screens, as the emulated screen draws them, against tmux's.

usage: compare.py SCREENS.json [EMULATOR ARGUMENTS...] GRID_OF_FRAME

SCREENS.json is what record.py wrote: the bytes vttest wrote under tmux and
tmux's screen after each key. Each screen is drawn from the stream up to that
point and compared row for row. A screen listed in KNOWN_DIFFERENCES may
differ (the reason says which side is wrong); any other difference fails.
"""
import json
import subprocess
import sys

# (test, step): why the screens differ, and who is wrong.
KNOWN_DIFFERENCES = {
    ("cursor movements", 1):
        "132 columns (DECCOLM): neither can widen; tmux clears the screen and homes the cursor "
        "as a VT100 does, libvterm ignores the sequence whole: libvterm is wrong",
    ("cursor movements", 2): "back to 80 columns: the same clear that libvterm leaves out",
    ("cursor movements", 3): "the same test after the same missing clear",
    ("screen features", 10):
        "tmux is wrong: in origin mode DECSTBM homes its cursor to the screen's corner rather "
        "than the top margin, so the line vttest puts at the bottom lands on the second row",
    ("screen features", 14):
        "tmux's capture-pane gives DEC graphics as the letters that select them, where the "
        "emulated screen draws the line-drawing characters DECRC brings back: tmux is wrong "
        "there",
    ("character sets", 0):
        "tmux's capture-pane gives DEC graphics as the letters that select them, where the "
        "emulated screen draws them; and tmux ignores the British set (# where £ belongs): "
        "tmux is wrong there",
    ("insert and delete", 5):
        "double-width lines (ESC # 6): the panel draws each cell two columns wide as a VT102 "
        "does, where tmux ignores the sequence: tmux is wrong",
    ("insert and delete", 12):
        "double-width lines (ESC # 6): libvterm gives the line 40 cells as a VT102 does and "
        "the panel draws each two columns wide; tmux ignores the sequence: tmux is wrong",
}


def drawn_rows(tool, rows, cols, stream):
    result = subprocess.run([*tool, str(rows), str(cols)], input=stream,
                            capture_output=True, check=True)
    return result.stdout.decode().split("\n")[:rows]


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    with open(sys.argv[1]) as source:
        recorded = json.load(source)
    tool = sys.argv[2:]
    stream = recorded["stream"].encode("latin-1")
    rows, cols = recorded["rows"], recorded["cols"]
    failures = 0
    matched = 0
    for screen in recorded["screens"]:
        key = (screen["test"], screen["step"])
        drawn = drawn_rows(tool, rows, cols, stream[:screen["offset"]])
        expected = screen["screen"] + [""] * (rows - len(screen["screen"]))
        if drawn == expected:
            matched += 1
            note = " (listed as differing: %s)" % KNOWN_DIFFERENCES[key] if key in KNOWN_DIFFERENCES else ""
            print("same:    %s %d%s" % (key[0], key[1], note))
            continue
        known = key in KNOWN_DIFFERENCES
        failures += 0 if known else 1
        print("%s %s %d%s" % ("known:  " if known else "DIFFERS:", key[0], key[1],
                              ": " + KNOWN_DIFFERENCES[key] if known else ""))
        if not known:
            for number, (ours, theirs) in enumerate(zip(drawn, expected)):
                if ours != theirs:
                    print("  row %2d: drawn %r\n          tmux  %r" % (number, ours, theirs))
    print("%d of %d vttest screens drawn as tmux shows them" % (matched, len(recorded["screens"])))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
