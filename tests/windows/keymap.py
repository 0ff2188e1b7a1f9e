#!/usr/bin/env python3
"""Puts every letter given on a key of its own on the X server of $DISPLAY, lower and upper case
on one key, on keycodes that carry nothing yet.

xdotool binds a letter missing from the keyboard map to a spare key just before it presses it,
and a program that has not yet taken in the changed map reads another letter or none. With
the letters bound before the program starts, xdotool finds them in the map and never rebinds.
    keymap.py 'Пётр Жуков'
"""
import ctypes
import sys

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
x11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
x11.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int, ctypes.POINTER(ctypes.c_int)]
x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                       ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]


def keysym(letter):
    # The X keysym of a character beyond Latin-1 is its code point with this bit.
    code = ord(letter)
    return code if code < 0x100 else 0x1000000 | code


def spare_keycodes(display):
    low, high = ctypes.c_int(), ctypes.c_int()
    x11.XDisplayKeycodes(display, ctypes.byref(low), ctypes.byref(high))
    count = high.value - low.value + 1
    per = ctypes.c_int()
    table = x11.XGetKeyboardMapping(display, low.value, count, ctypes.byref(per))
    spare = [low.value + i for i in range(count)
             if not any(table[i * per.value + j] for j in range(per.value))]
    bound = {table[i] for i in range(count * per.value)}
    x11.XFree(table)
    return spare, bound


def main():
    letters = sorted({c.lower() for c in "".join(sys.argv[1:]) if c.isalpha()})
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("keymap.py: no display")
    spare, bound = spare_keycodes(display)
    wanted = [c for c in letters if keysym(c) not in bound and keysym(c.upper()) not in bound]
    if len(wanted) > len(spare):
        sys.exit(f"keymap.py: {len(wanted)} letters, {len(spare)} spare keys")
    # From the top: xdotool takes the lowest spare key for anything else it must bind.
    for keycode, letter in zip(reversed(spare), wanted):
        pair = (ctypes.c_ulong * 2)(keysym(letter), keysym(letter.upper()))
        x11.XChangeKeyboardMapping(display, keycode, 2, pair, 1)
    x11.XSync(display, 0)
    x11.XCloseDisplay(display)


if __name__ == "__main__":
    main()
