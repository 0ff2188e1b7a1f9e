#!/usr/bin/env python3
"""Packs the program's files into one for the page to fetch: a 4-byte little-endian length, an
index of that many bytes in JSON ({name: [offset, size]}, offsets after the index), then the
files one after another. Those after --deflated are stored as zlib streams, named NAME.z: the
page's first frame then waits for fewer bytes, and the program unpacks each when it first needs it.

    pack_files.py OUT FILE... [--deflated FILE...]
"""
import json
import os
import struct
import sys
import zlib


def main():
    out, args = sys.argv[1], sys.argv[2:]
    cut = args.index("--deflated") if "--deflated" in args else len(args)
    files = [(path, False) for path in args[:cut]] + [(path, True) for path in args[cut + 1:]]
    index, parts, offset = {}, [], 0
    for path, deflated in files:
        with open(path, "rb") as f:
            data = f.read()
        name = os.path.basename(path)
        if deflated:
            data, name = zlib.compress(data, 9), name + ".z"
        index[name] = [offset, len(data)]
        parts.append(data)
        offset += len(data)
    head = json.dumps(index, separators=(",", ":")).encode()
    with open(out + ".part", "wb") as f:
        f.write(struct.pack("<I", len(head)) + head)
        for data in parts:
            f.write(data)
    os.replace(out + ".part", out)


if __name__ == "__main__":
    main()
