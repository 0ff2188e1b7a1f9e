#!/usr/bin/env python3
"""Reads the screen test's screenshots (binary PPM) and recordings.

  find BIG SMALL X0 Y0 X1 Y1      where SMALL lies in BIG, its corner within the box: "x y"
  bands SHOT X Y WIDTH            the 8-pixel bands of one caption row: "start r g b" lines
  board SHOT X Y COLS ROWS CELLS  what every cell of a board shows, one line per row
  next BOARD COLS ROWS MINES      the moves a player would make: "open r c", "flag r c", or
                                  one "guess r c" when nothing is certain
  bursts RAW RATE                 the sounds in a 16-bit mono recording: "seconds crossings"
"""
import random
import sys


def read_ppm(path):
    data = open(path, 'rb').read()
    fields, i = [], 0
    while len(fields) < 4:
        while data[i:i + 1].isspace():
            i += 1
        if data[i:i + 1] == b'#':
            while data[i:i + 1] != b'\n':
                i += 1
            continue
        j = i
        while not data[j:j + 1].isspace():
            j += 1
        fields.append(data[i:j])
        i = j
    w, h = int(fields[1]), int(fields[2])
    return w, h, data[i + 1:i + 1 + w * h * 3]


def row(img, x, y, n):
    w, _, px = img
    return px[(y * w + x) * 3:(y * w + x + n) * 3]


def find(big, small, x0, y0, x1, y1):
    sw, sh, _ = small
    first = row(small, 0, 0, sw)
    for y in range(max(y0, 0), min(y1, big[1] - sh) + 1):
        for x in range(max(x0, 0), min(x1, big[0] - sw) + 1):
            if row(big, x, y, sw) == first and all(row(big, x, y + k, sw) == row(small, 0, k, sw) for k in range(sh)):
                return x, y
    return None


def bands(img, x, y, width):
    """Runs of one colour exactly 8 pixels wide: the ramp's bands."""
    r = row(img, x, y, width)
    runs, start = [], 0
    for i in range(1, width + 1):
        if i == width or r[i * 3:i * 3 + 3] != r[start * 3:start * 3 + 3]:
            if i - start == 8:
                runs.append((start, tuple(r[start * 3:start * 3 + 3])))
            start = i
    return runs


def read_bmp_frames(path, size=16):
    """The cell strip our generator writes: 24-bit, bottom-up, frames stacked."""
    d = open(path, 'rb').read()
    off = int.from_bytes(d[10:14], 'little')
    w = int.from_bytes(d[18:22], 'little', signed=True)
    h = int.from_bytes(d[22:26], 'little', signed=True)
    stride = (w * 3 + 3) & ~3
    rows = []
    for y in range(h):
        src = d[off + stride * (h - 1 - y):off + stride * (h - 1 - y) + w * 3]
        rows.append(b''.join(bytes((src[i + 2], src[i + 1], src[i])) for i in range(0, w * 3, 3)))
    return [b''.join(rows[f * size:(f + 1) * size]) for f in range(h // size)]


# What a frame number means to a player.
FRAME_NAMES = {0: '#', 1: 'F', 2: '?', 3: 'X', 4: 'W', 5: '*'}
for n in range(9):
    FRAME_NAMES[15 - n] = str(n)


def board(img, x, y, cols, rows, frames):
    lines = []
    for r in range(rows):
        line = ''
        for c in range(cols):
            cell = b''.join(row(img, x + 16 * c, y + 16 * r + k, 16) for k in range(16))
            line += next((FRAME_NAMES.get(f, '!') for f, fr in enumerate(frames) if fr == cell), '!')
        lines.append(line)
    return lines


def neighbours(r, c, rows, cols):
    return [(rr, cc) for rr in range(r - 1, r + 2) for cc in range(c - 1, c + 2)
            if (rr, cc) != (r, c) and 0 <= rr < rows and 0 <= cc < cols]


def next_moves(lines, cols, rows, mines):
    opens, flags = set(), set()
    for r in range(rows):
        for c in range(cols):
            ch = lines[r][c]
            if not ch.isdigit():
                continue
            around = neighbours(r, c, rows, cols)
            covered = [p for p in around if lines[p[0]][p[1]] in '#?']
            flagged = [p for p in around if lines[p[0]][p[1]] == 'F']
            if not covered:
                continue
            if len(flagged) == int(ch):
                opens.update(covered)
            elif len(flagged) + len(covered) == int(ch):
                flags.update(covered)
    moves = [('flag', p) for p in sorted(flags)] + [('open', p) for p in sorted(opens - flags)]
    if moves:
        return moves
    covered = [(r, c) for r in range(rows) for c in range(cols) if lines[r][c] in '#?']
    if not covered:
        return []
    # Nothing certain: a corner first (often opens an area), else any covered cell.
    corners = [p for p in [(0, 0), (0, cols - 1), (rows - 1, 0), (rows - 1, cols - 1)] if p in covered]
    return [('guess', random.choice(corners or covered))]


def bursts(path, rate):
    """Loud stretches of a recording with their zero crossings per second (tone or noise)."""
    data = open(path, 'rb').read()
    samples = [int.from_bytes(data[i:i + 2], 'little', signed=True) for i in range(0, len(data) - 1, 2)]
    win = rate // 100
    loud = []
    for i in range(0, len(samples) - win, win):
        chunk = samples[i:i + win]
        loud.append(max(abs(s) for s in chunk) > 1000)
    out, i = [], 0
    while i < len(loud):
        if not loud[i]:
            i += 1
            continue
        j = i
        while j < len(loud) and (loud[j] or any(loud[j:j + 5])):   # gaps under 50 ms join
            j += 1
        part = samples[i * win:j * win]
        crossings = sum(1 for a, b in zip(part, part[1:]) if (a < 0) != (b < 0))
        out.append(((j - i) / 100, crossings / max((j - i) / 100, 0.01)))
        i = j
    return out


def main(argv):
    cmd = argv[1]
    if cmd == 'find':
        at = find(read_ppm(argv[2]), read_ppm(argv[3]), *map(int, argv[4:8]))
        print('%d %d' % at if at else 'none')
    elif cmd == 'bands':
        for start, (r, g, b) in bands(read_ppm(argv[2]), *map(int, argv[3:6])):
            print(start, r, g, b)
    elif cmd == 'board':
        img = read_ppm(argv[2])
        x, y, cols, rows = map(int, argv[3:7])
        print('\n'.join(board(img, x, y, cols, rows, read_bmp_frames(argv[7]))))
    elif cmd == 'next':
        lines = open(argv[2]).read().split()
        for kind, (r, c) in next_moves(lines, int(argv[3]), int(argv[4]), int(argv[5])):
            print(kind, r, c)
    elif cmd == 'bursts':
        for seconds, crossings in bursts(argv[2], int(argv[3])):
            print('%.2f %d' % (seconds, crossings))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
