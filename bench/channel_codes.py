#!/usr/bin/env python3
"""The channel-list calculation as a user would script it in plain Python.

Reads a CSV list with rx and tx columns in kHz (standard input, or the file
named) and writes it out with rx_code and tx_code appended to each row.
"""
import csv
import sys

BAND_LOW, BAND_HIGH, STEP, RECEIVE_OFFSET = 400000, 520000, 25, 45000


def code(text: str, kind_digit: str) -> str:
    placeholder = "FF*" + kind_digit + "**0*"
    try:
        f = float(text)
    except ValueError:
        return placeholder
    if not BAND_LOW <= f <= BAND_HIGH:
        return placeholder
    if kind_digit == "5":
        f -= RECEIVE_OFFSET
    if round(f) % STEP != 0:  # round() takes halves to even
        return placeholder
    steps = round(f / STEP)
    reversed_steps = int(format(steps, "016b")[::-1], 2)
    w = (reversed_steps << 4) | int(kind_digit)
    return "FF" + "".join(format((w >> (8 * i)) & 0xFF, "02X") for i in range(3))


def main() -> int:
    source = open(sys.argv[1], newline="", encoding="utf-8") if len(sys.argv) > 1 else sys.stdin
    reader = csv.reader(source)
    writer = csv.writer(sys.stdout, lineterminator="\n")
    header = next(reader)
    rx, tx = header.index("rx"), header.index("tx")
    writer.writerow(header + ["rx_code", "tx_code"])
    for row in reader:
        writer.writerow(row + [code(row[rx], "5"), code(row[tx], "6")])
    return 0


if __name__ == "__main__":
    sys.exit(main())
