#!/usr/bin/env python3
"""zip_tree.py OUT.zip DIR: zips every file below DIR, the same bytes each time.

Entries are sorted, dated SOURCE_DATE_EPOCH (UTC), with only the Unix mode
kept (0644, or 0755 for executables), and named in UTF-8 with the zip's
UTF-8 flag set, so that Windows shows Chinese names as they are.
"""
import os
import sys
import time
import zipfile


def main(out, root):
    stamp = time.gmtime(int(os.environ["SOURCE_DATE_EPOCH"]))[:6]
    names = []
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in files:
            names.append(os.path.relpath(os.path.join(folder, name), root))
    names.sort(key=lambda n: n.split(os.sep))
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name in names:
            path = os.path.join(root, name)
            entry = zipfile.ZipInfo(name.replace(os.sep, "/"), stamp)
            entry.create_system = 3
            mode = 0o755 if os.access(path, os.X_OK) else 0o644
            entry.external_attr = (0o100000 | mode) << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as f:
                archive.writestr(entry, f.read(), compresslevel=9)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: zip_tree.py OUT.zip DIR")
    main(sys.argv[1], sys.argv[2])
