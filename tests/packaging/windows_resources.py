#!/usr/bin/env python3
"""The Windows game's icon file holds every size the system asks for, and the executable carries
its version strings in Unicode."""
import struct
import sys

ICON_SIZES = {16, 32, 48, 256}


def icon_sizes(path):
    data = open(path, "rb").read()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1:
        sys.exit(f"FAIL: {path} is not an icon file")
    sizes = set()
    for i in range(count):
        width, height, _, _, _, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        width, height = width or 256, height or 256
        header_width, header_height = struct.unpack_from("<ii", data, offset + 4)
        if bits != 32 or (header_width, header_height) != (width, 2 * height) or offset + size > len(data):
            sys.exit(f"FAIL: {path}: entry {width} x {height} is not a whole 32-bit image")
        sizes.add(width)
    return sizes


def version_string(exe, key):
    """The value that follows a key of the version resource's string table."""
    needle = (key + "\0").encode("utf-16-le")
    at = exe.find(needle)
    if at < 0:
        return None
    at += len(needle)
    at += (-at) % 4          # values start on a 32-bit boundary
    end = at
    while exe[end:end + 2] != b"\0\0":
        end += 2
    return exe[at:end].decode("utf-16-le")


def main():
    ico, exe_path, version = sys.argv[1:4]
    missing = ICON_SIZES - icon_sizes(ico)
    if missing:
        sys.exit(f"FAIL: {ico} lacks the sizes {sorted(missing)}")
    exe = open(exe_path, "rb").read()
    expected = {"ProductName": "Зольдан", "ProductVersion": version, "FileVersion": version}
    for key, value in expected.items():
        found = version_string(exe, key)
        if found != value:
            sys.exit(f"FAIL: {key} is {found!r}, not {value!r}")
    description = version_string(exe, "FileDescription")
    if not description or "Зольдан" not in description:
        sys.exit(f"FAIL: FileDescription is {description!r}")
    print("windows resources: 1 passed, 0 failed")


main()
