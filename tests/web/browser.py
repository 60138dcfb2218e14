"""Headless Chromium driven over the DevTools protocol (a pipe; the standard library only), and a
local web server for the built page. Used by the browser tests and the web figures."""

import base64
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
import sys
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import web_serve  # noqa: E402

FLAGS = [
    "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-gpu",
    "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--no-default-browser-check",
    "--autoplay-policy=no-user-gesture-required", "--remote-debugging-pipe",
]


def chromium_path():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Site:
    """Serves a folder on 127.0.0.1 on a free port, quietly, in a thread, as scripts/web does."""

    def __init__(self, folder, port=0, handler=None):
        self.server = web_serve.server(folder, port=port, quiet=True, handler=handler)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def url(self, args=(), script=None, settings=None):
        query = [("arg", a) for a in args]
        if script is not None:
            query.append(("script", script))
        if settings is not None:
            query.append(("settings", settings))
        return f"http://127.0.0.1:{self.port}/index.html?" + urllib.parse.urlencode(query)

    def close(self):
        self.server.shutdown()
        self.server.server_close()
        self.server.close_connections()


class Browser:
    """One Chromium process on a profile folder (kept, so a second process finds its storage)."""

    def __init__(self, profile, width=640, height=360):
        path = chromium_path()
        if not path:
            raise RuntimeError("no chromium on this machine (scripts/setup --web installs it)")
        flags = FLAGS + [f"--user-data-dir={profile}", f"--window-size={width},{height}"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium refuses to run as root inside its sandbox
        to_r, self._to_w = os.pipe()
        self._from_r, from_w = os.pipe()
        def pipe_fds():  # the DevTools pipe is fd 3 (commands in) and fd 4 (answers out)
            a, b = os.dup(to_r), os.dup(from_w)
            os.dup2(a, 3)
            os.dup2(b, 4)

        self.proc = subprocess.Popen(
            [path, *flags, "about:blank"], pass_fds=(3, 4), stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=pipe_fds)
        os.close(to_r)
        os.close(from_w)
        self._buffer = b""
        self._next_id = 0
        self.events = []
        targets = self.call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.call("Target.attachToTarget", targetId=page["targetId"], flatten=True)["sessionId"]
        self.call("Page.enable", session=True)
        self.call("Runtime.enable", session=True)
        self.call("Emulation.setDeviceMetricsOverride", session=True, width=width, height=height,
                  deviceScaleFactor=1, mobile=False)
        self.call("Emulation.setTouchEmulationEnabled", session=True, enabled=True, maxTouchPoints=5)

    def call(self, method, session=False, **params):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = self.session if session is True else session
        os.write(self._to_w, json.dumps(message).encode() + b"\0")
        while True:
            reply = self._read()
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            self.events.append(reply)

    def _read(self):
        while b"\0" not in self._buffer:
            chunk = os.read(self._from_r, 1 << 20)
            if not chunk:
                raise RuntimeError("chromium closed the DevTools pipe")
            self._buffer += chunk
        raw, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(raw)

    def open(self, url):
        self.call("Page.navigate", session=True, url=url)

    def reload(self):
        """Loads the page again; answers once the new page is there (its `nc` is a fresh one)."""
        self.evaluate("window.ncBeforeReload = true")
        self.call("Page.reload", session=True, ignoreCache=False)
        if not self.wait_for("document.readyState !== 'loading' && !window.ncBeforeReload", 30):
            raise RuntimeError("the page did not load again")

    def new_tab(self, url, first_script=None):
        """Opens a second tab on `url` in this browser (running `first_script` before the page's
        own); answers its session for call(session=...)."""
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        self.call("Runtime.enable", session=session)
        if first_script:
            self.call("Page.enable", session=session)
            self.call("Page.addScriptToEvaluateOnNewDocument", session=session, source=first_script)
        self.call("Page.navigate", session=session, url=url)
        return session

    def evaluate(self, expression, session=True, wait=False):
        """A page expression's value; with `wait`, the value its promise settles to."""
        result = self.call("Runtime.evaluate", session=session, expression=expression, returnByValue=True,
                           awaitPromise=wait)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, seconds, poll=0.05, session=True, wait=False):
        """Polls a page expression in real time until it is truthy (with `wait`, what its promise
        settles to); its value, or None at the end."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            try:
                value = self.evaluate(expression, session=session, wait=wait)
            except RuntimeError:
                value = None
            if value:
                return value
            time.sleep(poll)
        return None

    def tap(self, x, y):
        """A finger's tap at page pixels from the top left (touch events, not a mouse click)."""
        point = [{"x": x, "y": y, "id": 1}]
        self.call("Input.dispatchTouchEvent", session=True, type="touchStart", touchPoints=point)
        time.sleep(0.1)
        self.call("Input.dispatchTouchEvent", session=True, type="touchEnd", touchPoints=[])

    def tap_element(self, element_id):
        """A finger's tap in the middle of a page element."""
        box = self.evaluate(f"(function(){{var r=document.getElementById('{element_id}').getBoundingClientRect();"
                            "return [r.left + r.width / 2, r.top + r.height / 2];})()")
        self.tap(*box)

    def screen_size(self, width, height):
        """The page's size, as a phone turned one way or the other."""
        self.call("Emulation.setDeviceMetricsOverride", session=True, width=width, height=height,
                  deviceScaleFactor=1, mobile=False)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", session=True, format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        try:
            self.call("Browser.close")
        except RuntimeError:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        os.close(self._to_w)
        os.close(self._from_r)


def temporary_profile():
    return tempfile.mkdtemp(prefix="nc-browser-")
