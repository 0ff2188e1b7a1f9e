#!/usr/bin/env python3
"""A static site on 127.0.0.1, served as a common web host serves one: `.wasm` as
application/wasm, and what compresses well sent gzipped to a browser that takes it (each file
compressed once, as a host keeps its compressed copies), pictures and fonts as they are.

    tools/site_server.py FOLDER [PORT]
"""
import contextlib
import functools
import gzip
import http.server
import io
import os
import sys
import threading

COMPRESSED = {".html", ".js", ".wasm", ".data", ".css", ".json", ".txt", ".svg"}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".woff2": "font/woff2", ".js": "text/javascript", ".data": "application/octet-stream"}
    cache = {}   # (path, mtime, size) -> gzipped bytes, shared by all requests
    lock = threading.Lock()

    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?", 1)[0].endswith("/"):
            path = os.path.join(path, "index.html")
        if (os.path.splitext(path)[1] not in COMPRESSED or not os.path.isfile(path)
                or "gzip" not in self.headers.get("Accept-Encoding", "")):
            return super().send_head()
        body = self.gzipped(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

    def gzipped(self, path):
        info = os.stat(path)
        key = (path, info.st_mtime_ns, info.st_size)
        with self.lock:
            if key not in self.cache:
                with open(path, "rb") as f:
                    self.cache[key] = gzip.compress(f.read(), 9)
            return self.cache[key]


@contextlib.contextmanager
def serve(folder, port=0):
    """The folder on http://127.0.0.1:<port>/ while the block runs."""
    handler = functools.partial(SiteHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield "http://127.0.0.1:%d/" % server.server_address[1]
    finally:
        server.shutdown()
        server.server_close()


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    handler = functools.partial(SiteHandler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
