#!/usr/bin/env python3
"""Several builds of the site against each other and the floor page, each game page loaded right
after the floor page, so that every round is a first visit (a renderer process that has not
compiled the program yet; a round right after another game page would reuse its compiled code).
The sites take turns, the order turning every round; each is one site folder. Prints the medians
of the marks first_frame_trace.py puts into the page, and the floor's first contentful paint.

    bench/web/first_frame_ab.py ROUNDS FLOOR_FRAME_PNG SITE...
"""
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
import first_frame  # noqa: E402
import first_frame_trace  # noqa: E402
from browser import Browser, serve  # noqa: E402

COLUMNS = [("parsed", "document parsed"), ("instantiated", "code instantiated"), ("files", "packed files read"),
           ("main", "main starts"), ("frame put", "first frame put"), ("painted", "first contentful paint")]


def main():
    rounds, frame, sites = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
    work = tempfile.mkdtemp(prefix="zoldan-bench-ab-")
    try:
        first_frame.add_floor(work, frame)
        names = []
        for i, site in enumerate(sites):
            names.append("s%d" % i)
            shutil.copytree(site, os.path.join(work, names[-1]))
        marks = {n: [] for n in names}
        floor = []
        with serve(work) as url, Browser() as browser:
            browser.before_every_page(first_frame_trace.MARKS)
            for r in range(rounds):
                for n in names[r % len(names):] + names[:r % len(names)]:
                    browser.open("about:blank")
                    browser.open(url + "floor.html")
                    floor.append(browser.wait_for(first_frame.FCP, 30))
                    browser.open("about:blank")
                    browser.open(url + n + "/")
                    marks[n].append(browser.wait_for(first_frame_trace.COLLECT, 30))
        print("%-40s" % "site (medians, ms)" + "".join("%13s" % c for c, _ in COLUMNS))
        for n, site in zip(names, sites):
            print("%-40s" % site[-40:] + "".join("%13.1f" % statistics.median(m[k] for m in marks[n]) for _, k in COLUMNS))
        print("floor page, first contentful paint: %.1f ms" % statistics.median(floor))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
