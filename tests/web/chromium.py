"""Headless Chromium driven over the DevTools protocol, for the browser build's tests.

One browser per test run; every test gets its own browser context (its own IndexedDB and locks), and
pages inside it share them as tabs of one profile do.
"""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time
from pathlib import Path

import websocket

CHROMIUM = os.environ.get("MENAGERIE_CHROMIUM", "/usr/bin/chromium")


class ProtocolError(RuntimeError):
    pass


class Browser:
    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="menagerie-chromium-")
        arguments = [
            CHROMIUM, "--headless", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
            "--remote-debugging-port=0", f"--user-data-dir={self.profile}",
            # WebGL 2 on the CPU: ANGLE over SwiftShader.
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
            "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
            "--disable-backgrounding-occluded-windows",
            # The page may make sound before a gesture, so the tests hear it.
            "--autoplay-policy=no-user-gesture-required", "about:blank",
        ]
        self.process = subprocess.Popen(arguments, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = Path(self.profile) / "DevToolsActivePort"
        deadline = time.time() + 30
        while not port_file.exists() or len(port_file.read_text().split()) < 2:
            if time.time() > deadline or self.process.poll() is not None:
                self.close()
                raise RuntimeError("chromium did not start")
            time.sleep(0.1)
        port, path = port_file.read_text().split()[:2]
        self.socket = websocket.create_connection(f"ws://127.0.0.1:{port}{path}", timeout=60)
        self.next_id = 0
        self.events = []  # (session, method, params), in arrival order

    def close(self):
        if getattr(self, "socket", None):
            self.socket.close()
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def call(self, method, session=None, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self.socket.send(json.dumps(message))
        while True:
            reply = self.receive(timeout=120)
            if reply is None:
                raise ProtocolError(f"{method}: no answer")
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise ProtocolError(f"{method}: {reply['error'].get('message')}")
                return reply.get("result", {})

    def receive(self, timeout):
        self.socket.settimeout(timeout)
        try:
            reply = json.loads(self.socket.recv())
        except websocket.WebSocketTimeoutException:
            return None
        if "method" in reply:
            self.events.append((reply.get("sessionId"), reply["method"], reply.get("params", {})))
        return reply

    def pump(self, seconds):
        """Takes in the events that arrive within the time."""
        end = time.time() + seconds
        while time.time() < end:
            self.receive(timeout=max(0.01, end - time.time()))

    def new_context(self):
        return self.call("Target.createBrowserContext")["browserContextId"]

    def new_page(self, context, width=1280, height=720, scale=1, mobile=False):
        target = self.call("Target.createTarget", url="about:blank", browserContextId=context)["targetId"]
        session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        page = Page(self, target, session)
        for domain in ("Page", "Runtime", "Log"):
            page.call(f"{domain}.enable")
        page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                  mobile=mobile)
        if mobile:
            page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        return page


class Page:
    def __init__(self, browser, target, session):
        self.browser = browser
        self.target = target
        self.session = session
        self.closed = False

    def call(self, method, **params):
        return self.browser.call(method, session=self.session, **params)

    def events(self, *methods):
        return [params for session, method, params in self.browser.events
                if session == self.session and method in methods]

    def console_lines(self):
        lines = []
        for event in self.events("Runtime.consoleAPICalled"):
            if event["type"] == "log":
                lines.append(" ".join(str(arg.get("value", "")) for arg in event["args"]))
        return lines

    def errors(self):
        """Console errors, uncaught exceptions and failed loads, as text."""
        found = []
        for event in self.events("Runtime.consoleAPICalled"):
            if event["type"] in ("error", "assert"):
                found.append("console: " + " ".join(str(a.get("value", a.get("description", ""))) for a in event["args"]))
        for event in self.events("Runtime.exceptionThrown"):
            details = event["exceptionDetails"]
            found.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))
        for event in self.events("Log.entryAdded"):
            if event["entry"]["level"] == "error":
                found.append("log: " + event["entry"]["text"])
        return found

    def go(self, url):
        self.call("Page.navigate", url=url)

    def reload(self):
        self.call("Page.reload", ignoreCache=True)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise ProtocolError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout, interval=0.1):
        """Evaluates the expression until it is truthy; returns its value."""
        end = time.time() + timeout
        while True:
            try:
                value = self.evaluate(expression)
            except ProtocolError:  # the page is still on its way
                value = None
            if value:
                return value
            if time.time() > end:
                raise TimeoutError(f"waited {timeout} s for {expression}")
            self.browser.pump(interval)

    def state(self):
        return self.evaluate("window.menagerieState ? window.menagerieState() : null")

    def wait_for_frames(self, frames, timeout):
        return self.wait_for(f"(window.menagerieState && (window.menagerieState() || {{}}).frames >= {frames})",
                             timeout, interval=0.2)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        Path(path).write_bytes(base64.b64decode(data))
        return Path(path)

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def close(self):
        self.closed = True
        self.browser.call("Target.closeTarget", targetId=self.target)
