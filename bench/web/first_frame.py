#!/usr/bin/env python3
"""The page's transferred size and its time to the first frame in headless Chromium, against a
floor page that shows a canvas of the same size with the same picture. Both are loaded in one
interleaved series (the order turning every round), each time afresh and uncached, from the same
local server (tools/site_server.py: compressed as a common host does); the time is the page's
first contentful paint after navigation, the same measure for both.

    bench/web/first_frame.py SITE FIRST_FRAME_PNG [ROUNDS]
"""
import gzip
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from browser import Browser, serve  # noqa: E402

FLOOR = """<!doctype html>
<html><head><meta charset="utf-8"><style>html, body { margin: 0; height: 100%; background: #008080; }
canvas { position: absolute; image-rendering: pixelated; }</style></head>
<body><canvas id="c"></canvas><script>
const image = new Image();
image.onload = () => {
  const c = document.getElementById('c');
  c.width = image.width; c.height = image.height;
  c.style.left = Math.floor((innerWidth - image.width) / 2) + 'px';
  c.style.top = Math.floor((innerHeight - image.height) / 2) + 'px';
  c.getContext('2d').drawImage(image, 0, 0);
};
image.src = 'floor-frame.png';
</script></body></html>
"""

FCP = """return (() => { const e = performance.getEntriesByName('first-contentful-paint')[0];
                    return e ? e.startTime : null; })()"""


def add_floor(root, frame):
    """The floor page and its picture into the served folder, as floor.html."""
    shutil.copy(frame, os.path.join(root, "floor-frame.png"))
    with open(os.path.join(root, "floor.html"), "w") as f:
        f.write(FLOOR)


def gzipped(folder, names):
    return sum(len(gzip.compress(open(os.path.join(folder, n), "rb").read(), 9)) for n in names)


def main():
    site, frame = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    work = tempfile.mkdtemp(prefix="zoldan-bench-web-")
    try:
        root = os.path.join(work, "site")
        shutil.copytree(site, root)
        add_floor(root, frame)
        shipped = sorted(n for n in os.listdir(site) if os.path.isfile(os.path.join(site, n)))
        times = {"game": [], "floor": []}
        with serve(root) as url, Browser() as browser:
            pages = {"game": url, "floor": url + "floor.html"}
            for r in range(rounds):
                order = ["game", "floor"] if r % 2 == 0 else ["floor", "game"]
                for name in order:
                    browser.open("about:blank")
                    browser.open(pages[name])
                    times[name].append(browser.wait_for(FCP, 30))
        game, floor = statistics.median(times["game"]), statistics.median(times["floor"])
        size = gzipped(site, shipped)
        print("| measure | value | limit | met |")
        print("|---|---|---|---|")
        print("| site transferred, gzip -9, %d files | %.1f KB | <= 250 KB | %s |"
              % (len(shipped), size / 1000, "yes" if size <= 250000 else "no"))
        print("| first frame, game page (median of %d) | %.1f ms | - | - |" % (rounds, game))
        print("| first frame, floor page (median of %d) | %.1f ms | - | - |" % (rounds, floor))
        print("| game / floor | %.2fx | <= 1.5x | %s |" % (game / floor, "yes" if game <= 1.5 * floor else "no"))
        for name in shipped:
            print("  %-28s %7d bytes gzipped" % (name, gzipped(site, [name])), file=sys.stderr)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
