#!/usr/bin/env python3
"""Floods the program's colour socket until killed, for scripts/latency --flood.

Two threads: one sends lines that name no colour (the server reads, checks and drops each, so
the window has the work of the flood and nothing on screen changes), one connects and hangs up
without sending. Prints how many connections each made when it is stopped.
"""
import signal
import socket
import sys
import threading

path = sys.argv[1]
stop = threading.Event()
counts = {"lines": 0, "hang-ups": 0}


def flood(kind):
    while not stop.is_set():
        try:
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as client:
                client.settimeout(1.0)
                client.connect(path)
                if kind == "lines":
                    client.sendall(b"1000000\n")  # above FFFFFF: no colour
            counts[kind] += 1
        except OSError:
            pass


threads = [threading.Thread(target=flood, args=(kind,), daemon=True) for kind in counts]
signal.signal(signal.SIGTERM, lambda *_: stop.set())
for thread in threads:
    thread.start()
while not stop.is_set():
    stop.wait(0.2)
for thread in threads:
    thread.join(2)
print(f"flood: {counts['lines']} lines, {counts['hang-ups']} connections without a line",
      file=sys.stderr)
