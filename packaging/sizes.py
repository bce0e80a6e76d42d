#!/usr/bin/env python3
"""What each shipped file promises of its size, and its size measured the
one way that promise is read: the programs as they lie on disk, the single
page gzipped at level 9 as a host or a mail sends it.

    sizes.py FILE...   checks each named file against its promise and says
                       ok: or FAIL: of each; exits 1 when one is over.

The release test checks the files of the downloads with it, and the bench
reads its figures and limits from here, so that the promise docs/size-budgets.md states, the
test and the bench's verdict are one number.
"""
import gzip
import sys
from dataclasses import dataclass
from pathlib import Path

KIB = 1024


def gzipped_size(path):
    """A file's bytes gzipped at level 9, as a host or a mail sends it; mtime
    0, so that the same bytes give the same figure on every run."""
    return len(gzip.compress(Path(path).read_bytes(), compresslevel=9, mtime=0))


@dataclass(frozen=True)
class Budget:
    name: str  # the file's name in its download
    limit: int  # bytes
    words: str  # the promise as docs/size-budgets.md writes it
    gzipped: bool = False

    def measure(self, path):
        return gzipped_size(path) if self.gzipped else Path(path).stat().st_size


BUDGETS = (
    Budget("zelvo.exe", 64 * KIB, "64 KiB"),
    Budget("zelvo-code.exe", 160 * KIB, "160 KiB"),
    Budget("zelvo.html", 70_000, "70 KB", gzipped=True),
)
BY_NAME = {b.name: b for b in BUDGETS}


def check(path):
    """(within the promise, what to say of it) for one shipped file."""
    budget = BY_NAME.get(Path(path).name)
    if budget is None:
        return False, f"{Path(path).name} has no size promise (known: {', '.join(BY_NAME)})"
    size = budget.measure(path)
    how = "gzipped" if budget.gzipped else "on disk"
    said = (f"{budget.name} is {size:,} bytes {how} ({size / KIB:.1f} KiB, "
            f"{size / budget.limit:.0%} of its {budget.words})")
    return size <= budget.limit, said


def main(paths):
    if not paths:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    over = 0
    for path in paths:
        try:
            ok, said = check(path)
        except OSError as e:
            ok, said = False, f"{path}: {e.strerror}"
        print(("ok: " if ok else "FAIL: ") + said, file=sys.stdout if ok else sys.stderr)
        over += not ok
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
