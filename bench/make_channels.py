#!/usr/bin/env python3
"""Writes a channel list of N rows (name, rx, tx in kHz) to standard output.

Every row is on the band and on the 25 kHz step, so the list measures the
calculation and not the messages about refused rows; with --refused, the
same list with every fourth row's receive frequency 10 kHz off its step, so
that a quarter of the rows are refused, each with its message. The same
seed gives the same list.
"""
import random
import sys


def main() -> int:
    args = [a for a in sys.argv[1:] if a != "--refused"]
    refused = len(args) < len(sys.argv) - 1
    rows = int(args[0]) if args else 1_000_000
    rng = random.Random(20261222)
    out = sys.stdout
    out.write("name,rx,tx\n")
    lines = []
    for i in range(rows):
        rx = 400000 + 25 * rng.randrange(4801)
        tx = 400000 + 25 * rng.randrange(4801)
        if refused and i % 4 == 3:
            rx = rx + 10 if rx < 520000 else rx - 10
        lines.append(f"CH{i + 1:07d},{rx},{tx}\n")
        if len(lines) == 10000:
            out.write("".join(lines))
            lines.clear()
    out.write("".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
