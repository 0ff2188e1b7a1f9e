#!/usr/bin/env python3
"""Where the page's first frame spends its time: the moments from navigation to its first
contentful paint, each the median of ROUNDS fresh loads in headless Chromium from the same local
server as first_frame.py. The moments are taken by a script the browser puts into the page before
its own (the shipped page holds no marks): the files' arrival from the resource timings, the
code's compilation and instantiation, main's start and end, and the first frame put on the canvas.

    bench/web/first_frame_trace.py SITE [ROUNDS]
"""
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from browser import Browser, serve  # noqa: E402

MARKS = """
(() => {
  const at = {};
  window.__marks = at;
  const mark = name => { if (!(name in at)) at[name] = performance.now(); };
  const wasm = WebAssembly;
  const compileStreaming = wasm.compileStreaming, instantiate = wasm.instantiate;
  wasm.compileStreaming = function (...a) {
    mark('compile asked');
    return compileStreaming.apply(this, a).then(m => { mark('code compiled'); return m; });
  };
  wasm.instantiate = function (...a) {
    return instantiate.apply(this, a).then(i => { mark('code instantiated'); return i; });
  };
  let module;
  Object.defineProperty(window, 'Module', { configurable: true, get: () => module, set: m => {
    module = m;
    m.onRuntimeInitialized = () => mark('main starts');
    m.postRun = [() => mark('main ends')];
    if (m.arriving) m.arriving.files.then(() => mark('packed files read'));
    if (m.arriving) m.arriving.faces.then(() => mark('faces loaded'));
  }});
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...a) {
    if (this.canvas.id === 'screen') mark('first frame put');
    return put.apply(this, a);
  };
  document.addEventListener('DOMContentLoaded', () => mark('document parsed'));
})();"""

COLLECT = """return (() => {
  const fcp = performance.getEntriesByName('first-contentful-paint')[0];
  if (!fcp || !window.__marks['main ends']) return null;
  const out = Object.assign({}, window.__marks);
  for (const r of performance.getEntriesByType('resource')) {
    const name = r.name.split('/').pop();
    out[name + ' arrived'] = r.responseEnd;
  }
  out['first contentful paint'] = fcp.startTime;
  return out;
})()"""


def main():
    site = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    runs = []
    with serve(site) as url, Browser() as browser:
        browser.before_every_page(MARKS)
        for _ in range(rounds):
            browser.open("about:blank")
            browser.open(url)
            runs.append(browser.wait_for(COLLECT, 30))
    names = set().union(*runs)
    medians = {n: statistics.median(r[n] for r in runs if n in r) for n in names}
    for name in sorted(medians, key=medians.get):
        print("%7.1f ms  %s" % (medians[name], name))


if __name__ == "__main__":
    main()
