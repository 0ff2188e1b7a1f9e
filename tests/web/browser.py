"""Headless Chromium through chromedriver (WebDriver over plain HTTP), and the local server for a
site folder: what the page tests and the benchmark drive the page with."""
import base64
import json
import os
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from site_server import serve  # noqa: E402,F401


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class WebDriverError(RuntimeError):
    pass


class Browser:
    """One headless Chromium session with its own profile."""

    def __init__(self, scale=1, width=800, height=600):
        self.port = free_port()
        self.profile = tempfile.mkdtemp(prefix="zoldan-chromium-")
        self.driver = subprocess.Popen(["chromedriver", "--port=%d" % self.port],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.base = "http://127.0.0.1:%d" % self.port
        self._wait_for_driver()
        args = ["--headless=new", "--no-sandbox", "--disable-gpu", "--autoplay-policy=no-user-gesture-required",
                "--window-size=%d,%d" % (width, height), "--force-device-scale-factor=%s" % scale,
                "--user-data-dir=" + self.profile, "--no-first-run", "--disable-extensions"]
        caps = {"capabilities": {"alwaysMatch": {"browserName": "chrome", "goog:chromeOptions": {
            "binary": "/usr/bin/chromium", "args": args}, "goog:loggingPrefs": {"browser": "ALL"}}}}
        self.session = self._call("POST", "/session", caps)["sessionId"]

    def _wait_for_driver(self):
        for _ in range(200):
            try:
                urllib.request.urlopen(self.base + "/status", timeout=1).read()
                return
            except OSError:
                time.sleep(0.05)
        raise WebDriverError("chromedriver did not start")

    def _call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=120) as response:
                answer = json.load(response)
        except urllib.error.HTTPError as e:
            answer = json.load(e)
            raise WebDriverError(json.dumps(answer.get("value", answer))[:2000])
        return answer.get("value", answer)

    def call(self, method, path, body=None):
        return self._call(method, "/session/%s%s" % (self.session, path), body)

    def close(self):
        try:
            self._call("DELETE", "/session/" + self.session)
        except Exception:
            pass
        self.driver.terminate()
        self.driver.wait()
        subprocess.run(["rm", "-rf", self.profile])

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # What the tests do.
    def open(self, url):
        self.call("POST", "/url", {"url": url})

    def run(self, script, *args):
        return self.call("POST", "/execute/sync", {"script": script, "args": list(args)})

    def cdp(self, command, params=None):
        return self.call("POST", "/goog/cdp/execute", {"cmd": command, "params": params or {}})

    def before_every_page(self, source):
        """Script run in every new document before the page's own."""
        self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": source})

    def screenshot(self, path):
        with open(path, "wb") as f:
            f.write(base64.b64decode(self.call("GET", "/screenshot")))

    def logs(self):
        try:
            return self.call("POST", "/se/log", {"type": "browser"})
        except WebDriverError:
            return []

    def actions(self, *sources):
        self.call("POST", "/actions", {"actions": list(sources)})
        self.call("DELETE", "/actions")

    def wait_for(self, script, timeout=20, *args):
        """Polls a script until it gives something true; returns that."""
        end = time.monotonic() + timeout
        while True:
            value = self.run(script, *args)
            if value:
                return value
            if time.monotonic() > end:
                raise WebDriverError("timed out waiting for: " + script)
            time.sleep(0.05)


def mouse(*steps):
    return {"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": list(steps)}


def keys(*steps):
    return {"type": "key", "id": "keyboard", "actions": list(steps)}
