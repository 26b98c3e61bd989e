"""The browser build in headless Chromium: loading, the picture, touch, the bot, sound and the settings,
saves, a second tab.

Run by scripts/web-test after the web build; screenshots go to build/web-test/.
"""
import json
import socket
import subprocess
import sys
import time
import unittest
import zlib
from pathlib import Path

from chromium import Browser

ROOT = Path(__file__).resolve().parents[2]
OUTPUT = ROOT / "build" / "web-test"
LOAD_TIMEOUT = 180
browser = None
server = None
address = None


def setUpModule():
    global browser, server, address
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
    server = subprocess.Popen([sys.executable, str(ROOT / "scripts" / "serve-web"), "--port", str(port)],
                              stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    if "Serving Menagerie at" not in line:
        raise RuntimeError("serve-web did not start: " + line)
    address = f"http://127.0.0.1:{port}/"
    OUTPUT.mkdir(parents=True, exist_ok=True)
    browser = Browser()


def tearDownModule():
    if browser:
        browser.close()
    if server:
        server.terminate()
        server.wait()


def read_png(path):
    """Width, height and rows of RGB(A) bytes of an 8-bit PNG as Chromium writes it."""
    data = Path(path).read_bytes()
    position = 8
    chunks = {}
    while position < len(data):
        length = int.from_bytes(data[position:position + 4], "big")
        kind = data[position + 4:position + 8]
        chunks.setdefault(kind, []).append(data[position + 8:position + 8 + length])
        position += 12 + length
    header = chunks[b"IHDR"][0]
    width, height = int.from_bytes(header[0:4], "big"), int.from_bytes(header[4:8], "big")
    channels = {2: 3, 6: 4}[header[9]]
    raw = zlib.decompress(b"".join(chunks[b"IDAT"]))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def colour_counts(path, top=0.0, bottom=1.0, step=4):
    """How often each coarse colour shows in a band of the picture (fractions of its height)."""
    width, height, channels, rows = read_png(path)
    counts = {}
    for y in range(int(height * top), int(height * bottom), step):
        row = rows[y]
        for x in range(0, width, step):
            r, g, b = row[x * channels:x * channels + 3]
            key = (r // 32, g // 32, b // 32)
            counts[key] = counts.get(key, 0) + 1
    return counts


class BrowserTest(unittest.TestCase):
    def open(self, context=None, query="", **metrics):
        context = context or browser.new_context()
        page = browser.new_page(context, **metrics)
        self.addCleanup(self.close_page, page)
        page.go(address + query)
        return context, page

    def close_page(self, page):
        errors = page.errors()
        if not page.closed:
            page.close()
        # No console errors in any test.
        self.assertEqual(errors, [])

    def wait_until_playing(self, page, frames=60):
        page.wait_for("document.getElementById('loading').hidden", LOAD_TIMEOUT)
        page.wait_for_frames(frames, LOAD_TIMEOUT)

    def assert_island_with_hud(self, picture):
        """The island (sand and grass) under the sea's blue, and the HUD's pills along the top."""
        whole = colour_counts(picture)
        total = sum(whole.values())
        distinct = [colour for colour, count in whole.items() if count > total * 0.002]
        self.assertGreater(len(distinct), 8, f"{picture} is nearly one colour")
        loading_blue = whole.get((0x3A // 32, 0x8F // 32, 0xC4 // 32), 0)
        self.assertLess(loading_blue / total, 0.9, f"{picture} still shows the loading screen")
        greens = sum(count for (r, g, b), count in whole.items() if g > r and g > b)
        self.assertGreater(greens / total, 0.02, f"{picture} shows no island ground")
        top = colour_counts(picture, 0.0, 0.12, step=2)
        light = sum(count for (r, g, b), count in top.items() if r >= 6 and g >= 6 and b >= 6)
        self.assertGreater(light / sum(top.values()), 0.01, f"{picture} has no HUD pills at the top")

    def test_loads_with_progress_and_shows_the_island(self):
        _, page = self.open(width=1280, height=720)
        # A slow line, so the loading bar is seen on its way.
        page.call("Network.enable")
        page.call("Network.emulateNetworkConditions", offline=False, latency=20, downloadThroughput=3_000_000,
                  uploadThroughput=-1)
        page.reload()
        widths = []
        end = time.time() + LOAD_TIMEOUT
        while not page.evaluate("document.getElementById('loading').hidden") and time.time() < end:
            widths.append(page.evaluate("parseFloat(document.getElementById('progress').style.width) || 0"))
            browser.pump(0.05)
        between = sorted({w for w in widths if 0 < w < 100})
        self.assertGreaterEqual(len(between), 3, f"the bar did not advance: {widths[:20]}")
        self.assertEqual(widths, sorted(widths), "the bar went back")
        page.call("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
                  uploadThroughput=-1)
        self.wait_until_playing(page, frames=90)
        self.assert_island_with_hud(page.screenshot(OUTPUT / "desktop-1280x720.png"))

        _, phone = self.open(width=360, height=640, scale=3, mobile=True)
        self.wait_until_playing(phone, frames=90)
        picture = phone.screenshot(OUTPUT / "phone-1080x1920.png")
        self.assertEqual(read_png(picture)[:2], (1080, 1920))
        self.assert_island_with_hud(picture)

    def drag(self, page, dx, dy, hold=1.5):
        """A finger down at the centre, moved by (dx, dy) CSS pixels and held there, then lifted."""
        x, y = 180, 320
        page.touch("touchStart", x, y)
        for step in range(1, 11):
            page.touch("touchMove", x + dx * step / 10, y + dy * step / 10)
            browser.pump(0.03)
        end = time.time() + hold
        while time.time() < end:
            page.touch("touchMove", x + dx, y + dy)
            browser.pump(0.05)
        page.touch("touchEnd", 0, 0)
        browser.pump(0.3)

    def screen_motion(self, page, before):
        """How the player moved on screen since the world position before, in screen fractions (y up)."""
        after = page.state()["player_position"]
        start = page.evaluate("window.menagerieScreenPoint(%f, %f, %f)" % tuple(before))
        end = page.evaluate("window.menagerieScreenPoint(%f, %f, %f)" % tuple(after))
        return end[0] - start[0], end[1] - start[1]

    def test_touch_drag_moves_the_player_the_way_of_the_drag(self):
        _, page = self.open(width=360, height=640, scale=3, mobile=True)
        self.wait_until_playing(page)
        for dx, dy in ((90, 0), (0, 90), (-90, 0)):
            before = page.state()["player_position"]
            self.drag(page, dx, dy)
            moved_x, moved_y = self.screen_motion(page, before)
            # Screen y runs up, the page's down.
            along = moved_x * dx - moved_y * dy
            across = abs(moved_x * dy + moved_y * dx)
            self.assertGreater(along, 0.02 * 90, f"drag ({dx}, {dy}) moved the player by ({moved_x}, {moved_y})")
            self.assertLess(across, along, f"drag ({dx}, {dy}) moved the player by ({moved_x}, {moved_y})")

    def test_autoplay_reports_its_first_catch_merge_and_sale(self):
        _, page = self.open(query="?autoplay=1&seed=1&seconds=180", width=1280, height=720)
        report = None
        end = time.time() + 900
        while report is None and time.time() < end:
            browser.pump(1)
            for line in page.console_lines():
                if line.startswith("{") and '"first_sale_s"' in line:
                    report = json.loads(line)
        self.assertIsNotNone(report, "no report within the time")
        (OUTPUT / "autoplay-report.json").write_text(json.dumps(report, indent=1))
        for key in ("first_catch_s", "first_merge_s", "first_sale_s"):
            self.assertIsInstance(report[key], (int, float), key)
        self.assertGreaterEqual(report["game_seconds"], 180)

    def test_a_catch_is_heard_and_the_gear_opens_the_settings(self):
        _, page = self.open(query="?autoplay=1&seed=1", width=1280, height=720)
        self.wait_until_playing(page)
        # The browser lets this page make sound at once, so the game opens its device without a gesture.
        self.assertTrue(page.state()["sound_device_open"])
        self.assertEqual(page.evaluate("Module.SDL2.audioContext.state"), "running")
        page.wait_for("(window.menagerieState() || {}).first_catch_s != null", 600, interval=0.2)
        # The capture's ticks and the catch's pop, in the effects and so in the output.
        heard = []
        end = time.time() + 1
        while time.time() < end:
            state = page.state()
            heard.append((state["effects_peak"], state["sound_peak"]))
            browser.pump(0.05)
        effects, output = max(heard)
        (OUTPUT / "sound-at-first-catch.json").write_text(json.dumps(
            {"context": page.evaluate("Module.SDL2.audioContext.state"), "effects_peak": effects,
             "sound_peak": output}))
        self.assertGreater(effects, 0.02, f"no effect heard at the first catch: {heard}")
        self.assertGreater(output, 0.02, f"the output is silent at the first catch: {heard}")

        # A click on the HUD's gear opens the settings popup.
        state = page.state()
        self.assertFalse(state["settings_open"])
        x, y = state["settings_gear"]
        for kind in ("mousePressed", "mouseReleased"):
            page.call("Input.dispatchMouseEvent", type=kind, x=x * 1280, y=(1 - y) * 720, button="left",
                      clickCount=1)
        page.wait_for("(window.menagerieState() || {}).settings_open", 10)
        page.screenshot(OUTPUT / "settings-popup.png")

    def play_until_a_sale_then_take_over(self):
        """The bot makes progress worth keeping (money, tutorial steps), then a person's key takes over from
        it, so nothing is spent while the page is being left."""
        context, page = self.open(query="?autoplay=1&seed=1&seconds=100000", width=1280, height=720)
        self.wait_until_playing(page)
        # A sale's coins reach the money a moment after the sale itself.
        page.wait_for("((s) => s.first_sale_s != null && s.money > 0)(window.menagerieState() || {})", 900,
                      interval=1)
        for kind in ("keyDown", "keyUp"):
            page.call("Input.dispatchKeyEvent", type=kind, key="Shift", code="ShiftLeft", windowsVirtualKeyCode=16)
        page.wait_for("(window.menagerieState() || {}).bot_playing === false", 30)
        return context, page

    def test_progress_comes_back_after_a_reload_and_after_a_hide(self):
        context, page = self.play_until_a_sale_then_take_over()
        # Frames run on until the page is gone: what was left is read when
        # leaving begins, after the page's own save, and kept over the reload in the tab's session storage.
        page.evaluate("window.addEventListener('beforeunload', () =>"
                      " sessionStorage.setItem('left', JSON.stringify(window.menagerieState())));"
                      " location.href = '/';")
        page.wait_for("location.search === '' && document.readyState === 'complete'", 60)
        self.wait_until_playing(page)
        restored = page.state()
        left = json.loads(page.evaluate("sessionStorage.getItem('left')"))
        self.assertFalse(restored["bot_playing"])
        self.assertGreater(left["money"], 0)
        self.assertEqual(restored["tiles_unlocked"], left["tiles_unlocked"])
        self.assertEqual(restored["tutorial_step"], left["tutorial_step"])
        self.assertGreaterEqual(restored["money"], left["money"])

        # Without the bot nothing is spent. Hidden, the page saves at once; then the tab is closed.
        browser.pump(3)
        self.hide_close_and_reopen(context, page)

    def hide_close_and_reopen(self, context, page, before_hide=""):
        """Hides the page (it saves at once), closes the tab and opens the game again in the same browser
        profile: what was on screen at the hide must come back. Returns the state after."""
        hidden = page.evaluate(
            f"(() => {{ {before_hide} const s = window.menagerieState();"
            " Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});"
            " document.dispatchEvent(new Event('visibilitychange')); return s; })()")
        browser.pump(1)
        page.close()
        _, again = self.open(context=context, width=1280, height=720)
        self.wait_until_playing(again)
        after = again.state()
        self.assertEqual(after["tiles_unlocked"], hidden["tiles_unlocked"])
        self.assertEqual(after["tutorial_step"], hidden["tutorial_step"])
        self.assertGreaterEqual(after["money"], hidden["money"])
        return after

    def test_a_save_indexeddb_never_got_comes_back_after_a_reload(self):
        context, page = self.play_until_a_sale_then_take_over()
        # IndexedDB is made to drop every write, as when the browser takes a left page away before its writes
        # are done.
        after = self.hide_close_and_reopen(
            context, page,
            before_hide="const IDBFS = Module.IDBFS || Module.FS.filesystems.IDBFS;"
            " IDBFS.storeRemoteEntry = () => {}; Module.FS.syncfs = () => {};")
        self.assertGreater(after["money"], 0)

    def stored_files(self, page):
        """The data folder as IndexedDB holds it: each file's name and time of writing."""
        return page.evaluate("""new Promise((resolve, reject) => {
            const open = indexedDB.open('/data');
            open.onerror = () => reject(open.error);
            open.onsuccess = () => {
                const db = open.result;
                if (!db.objectStoreNames.contains('FILE_DATA')) { resolve({}); return; }
                const request = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
                const files = {};
                request.onsuccess = () => {
                    const cursor = request.result;
                    if (!cursor) { resolve(files); return; }
                    files[cursor.key] = cursor.value.timestamp ? String(cursor.value.timestamp) : '';
                    cursor.continue();
                };
            };
        })""")

    def test_a_second_tab_is_told_and_leaves_the_save_alone(self):
        context, first = self.open(width=1280, height=720)
        self.wait_until_playing(first)
        # Kept in IndexedDB, as when the page is left.
        first.evaluate("window.dispatchEvent(new Event('pagehide'))")
        browser.pump(1)
        before = self.stored_files(first)
        self.assertTrue(any(name.endswith("preferences.json") or name.endswith("save_data.json") for name in before),
                        f"nothing of the first tab is stored: {sorted(before)}")
        _, second = self.open(context=context, width=1280, height=720)
        text = second.wait_for("!document.getElementById('message').hidden &&"
                               " document.getElementById('message').textContent", 60)
        self.assertEqual(text, "Menagerie is open in another tab")
        self.assertFalse(second.evaluate("!!window.Module"), "the second tab started the game")
        browser.pump(2)
        self.assertEqual(self.stored_files(first), before)
        # The first tab plays on once it is in front again.
        first.call("Page.bringToFront")
        browser.pump(0.5)
        frames = first.state()["frames"]
        browser.pump(1)
        self.assertGreater(first.state()["frames"], frames)


if __name__ == "__main__":
    unittest.main(verbosity=2)
