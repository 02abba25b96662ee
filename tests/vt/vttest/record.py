#!/usr/bin/python3
"""Records vttest's screens under tmux: the bytes vttest wrote and, after each
key, the screen as tmux's capture-pane shows it.

usage: record.py OUTPUT.json

vttest runs in a tmux server of its own, 24 by 80, which answers vttest's
questions; the bytes it writes are kept with pipe-pane, so that the emulated
screen can be fed the very same stream and compared with tmux's idea of it.
"""
import json
import os
import subprocess
import sys
import tempfile
import time

ROWS, COLS = 24, 80
MAIN_MENU = "Enter choice number (0 - 12):"
ANY_MENU = "Enter choice number"
# Each test: the keys that start it from the main menu, and how many screens
# to step through with Return (a test that goes back to the menu sooner ends).
TESTS = [
    ("cursor movements", ["1\r"], 12),
    ("screen features", ["2\r"], 20),
    ("character sets", ["3\r"], 5),
    ("insert and delete", ["8\r"], 20),
    ("ISO-6429 cursor movement", ["11\r", "5\r"], 10),
    ("other ISO-6429 features", ["11\r", "7\r"], 10),
]


def tmux(socket, *args, check=True):
    return subprocess.run(["tmux", "-L", socket, *args], capture_output=True, text=True,
                          check=check).stdout


def settle(socket, log, deadline=10.0, quiet=0.5):
    """Waits until neither the stream nor the screen has changed for a while."""
    end = time.monotonic() + deadline
    last = None
    since = time.monotonic()
    while time.monotonic() < end:
        state = (os.path.getsize(log), tmux(socket, "capture-pane", "-p", "-t", "v"))
        if state != last:
            last = state
            since = time.monotonic()
        elif time.monotonic() - since >= quiet:
            return state
        time.sleep(0.05)
    return last


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    socket = "vttest-record-%d" % os.getpid()
    folder = tempfile.mkdtemp()
    log = os.path.join(folder, "stream")
    open(log, "wb").close()
    screens = []
    try:
        tmux(socket, "-f", "/dev/null", "new-session", "-d", "-s", "v", "-x", str(COLS),
             "-y", str(ROWS), "stty -echo; read start; exec env TERM=xterm vttest")
        tmux(socket, "set-option", "-t", "v", "status", "off")
        tmux(socket, "pipe-pane", "-o", "-t", "v", "cat >> " + log)
        time.sleep(0.3)
        tmux(socket, "send-keys", "-t", "v", "Enter")
        settle(socket, log)
        for name, keys, most in TESTS:
            for key in keys:
                tmux(socket, "send-keys", "-t", "v", "-l", key)
                size, screen = settle(socket, log)
            for step in range(most):
                if ANY_MENU in screen and step > 0:
                    break
                screens.append({"test": name, "step": step, "offset": size,
                                "screen": [line.rstrip() for line in screen.split("\n")[:ROWS]]})
                tmux(socket, "send-keys", "-t", "v", "-l", "\r")
                size, screen = settle(socket, log)
            while MAIN_MENU not in screen:
                tmux(socket, "send-keys", "-t", "v", "-l", "0\r")
                size, screen = settle(socket, log)
    finally:
        tmux(socket, "kill-server", check=False)
    with open(log, "rb") as stream:
        data = stream.read()
    with open(sys.argv[1], "w") as out:
        json.dump({"rows": ROWS, "cols": COLS, "stream": data.decode("latin-1"),
                   "screens": screens}, out, indent=1, ensure_ascii=True)
    print("%d screens, %d bytes" % (len(screens), len(data)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
