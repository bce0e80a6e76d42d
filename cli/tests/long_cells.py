#!/usr/bin/env python3
"""zelvo-code run as a process on lists coded before whose middle row has a
100 MiB cell: an old rx_code, a note between the codes and the frequency
cells, a note after them. Each, read from a file and from a pipe, must come
out as the same list with a short cell there does, the long cell in its
place where it is not an old code.

  long_cells.py TOOL          the native program
  long_cells.py TOOL wine     the Windows program, under the project's Wine
"""
import os
import subprocess
import sys
import tempfile
from pathlib import Path

CELL = b"x" * (100 << 20)
MARK = b"@@"
# The list as the tool writes it, the codes after the frequencies, and one
# with the codes first; "@@" is where the long cell stands.
LISTS = {
    "old rx_code": b"name,rx,tx,rx_code,tx_code\nA,430000,431000,FFC54301,FF26AC01\n"
                   b"B,430025,431025,@@,FF26AC01\nC,430050,431050,OLD,OLD\n",
    "between": b"rx_code,tx_code,note,rx,tx\nOLD,OLD,A,430000,431000\nOLD,OLD,@@,430025,431025\n"
               b"OLD,OLD,C,430050,431050\n",
    "after": b"rx_code,tx_code,rx,tx,note\nOLD,OLD,430000,431000,A\nOLD,OLD,430025,431025,@@\n"
             b"OLD,OLD,430050,431050,C\n",
}


def main():
    tool, mode = sys.argv[1], (sys.argv[2] if len(sys.argv) > 2 else "native")
    if mode == "wine" and not os.environ.get("ZELVO_WINE_READY"):
        wine_env = Path(__file__).resolve().parents[2] / "scripts" / "wine-env.sh"
        os.execvp("bash", ["bash", str(wine_env), sys.executable, *sys.argv])
    command = (["wine"] if mode == "wine" else []) + [tool, "csv"]
    failed = False
    with tempfile.TemporaryDirectory() as work:
        for name, short in LISTS.items():
            expected = subprocess.run(command, input=short, capture_output=True)
            want = (expected.stdout.replace(MARK, CELL), expected.stderr, expected.returncode)
            path = Path(work) / "long.csv"
            path.write_bytes(short.replace(MARK, CELL))
            for way in ("file named", "file on standard input", "pipe"):
                if way == "file named":
                    got = subprocess.run(command + [str(path)], capture_output=True)
                elif way == "pipe":
                    got = subprocess.run(command, input=short.replace(MARK, CELL), capture_output=True)
                else:
                    with open(path, "rb") as listed:
                        got = subprocess.run(command, stdin=listed, capture_output=True)
                same = (got.stdout, got.stderr, got.returncode) == want
                failed |= not same
                print(f"{'ok' if same else 'FAILED'}: {name}, from a {way} (status {got.returncode}, "
                      f"{len(got.stdout):,} bytes out{'' if same else ', stderr: ' + got.stderr.decode()[:300]})")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
