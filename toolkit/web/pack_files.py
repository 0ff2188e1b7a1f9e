#!/usr/bin/env python3
"""Packs the program's files into one for the page to fetch: a 4-byte little-endian length, an
index of that many bytes in JSON ({name: [offset, size]}, offsets after the index), then the
files one after another.

    pack_files.py OUT FILE...
"""
import json
import os
import struct
import sys


def main():
    out, files = sys.argv[1], sys.argv[2:]
    index, offset = {}, 0
    for path in files:
        size = os.path.getsize(path)
        index[os.path.basename(path)] = [offset, size]
        offset += size
    head = json.dumps(index, separators=(",", ":")).encode()
    with open(out + ".part", "wb") as f:
        f.write(struct.pack("<I", len(head)) + head)
        for path in files:
            with open(path, "rb") as g:
                f.write(g.read())
    os.replace(out + ".part", out)


if __name__ == "__main__":
    main()
