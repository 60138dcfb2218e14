"""The game in headless Chromium, driven in real time over the DevTools protocol: the page runs an
automation script from its address, the test acts as a player would (touch, tilt) and reads what
the page reports. Run: python3 tests/web/test_browser.py SITE_FOLDER [NATIVE_GAME]"""

import base64
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
import png  # noqa: E402

SITE = None
NATIVE_GAME = None
NO_ADS = "ad_failure_share = 1"
RACE_BUTTON = (548, 328)
# the main panel's RACE and the race HUD's pause button at 640x360, page pixels from the top left
PAUSE_BUTTON = (43, 43)
WON = 'wait-active "RaceUI/WonPanel|RaceUI/LostPanel" 300\nexpect-active RaceUI/WonPanel\n'


class BrowserTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = browser.Site(SITE)

    @classmethod
    def tearDownClass(cls):
        cls.site.close()

    def setUp(self):
        self.profile = tempfile.mkdtemp(prefix="nc-browser-")
        self.browser = None

    def tearDown(self):
        if self.browser:
            self.browser.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def run_page(self, script, args=(), while_running=None, seconds=120):
        """Opens the page with the script; calls while_running(browser) once the first frame is
        shown; answers the page's report once the game has ended and its profile is saved."""
        if self.browser is None:
            self.browser = browser.Browser(self.profile)
        window = [] if "--headless" in args else ["--window", "640x360"]
        self.browser.open(self.site.url(args=[*window, *args], script=script, settings=NO_ADS))
        if while_running:
            self.assertTrue(self.browser.wait_for("nc.firstFrame !== null", 30), "no frame was shown")
            while_running(self.browser)
        report = self.browser.wait_for("nc.done && nc", seconds)
        self.assertIsNotNone(report, "the page did not finish")
        self.assertEqual(report["exitCode"], 0, "\n".join(report["log"][-15:]))
        return report

    def restart_browser(self):
        self.browser.close()
        self.browser = browser.Browser(self.profile)

    def read_game_file(self, path, into):
        data = self.browser.evaluate(
            f"(function(){{var b=FS.readFile('{path}'),s='';"
            "for(var i=0;i<b.length;i+=8192)s+=String.fromCharCode.apply(null,b.subarray(i,i+8192));"
            "return btoa(s);})()")
        with open(into, "wb") as f:
            f.write(base64.b64decode(data))

    def test_menu_shows_its_first_frame(self):
        report = self.run_page("wait 0.5\nexpect-scene Menu\nexpect-text Canvas/PANEL_TOP/TextCoins 2,500\nquit\n")
        self.assertIsInstance(report["firstFrame"], (int, float))
        self.assertIn("Renderer: WebKit WebGL", report["log"])
        print(f"figure: first menu frame {report['firstFrame']:.0f} ms after the page opened", file=sys.stderr)

    def assert_menu_drawn(self, what):
        """The page as a player opens it (no script): the menu is drawn, not a black screen."""
        b = self.browser
        self.assertTrue(b.wait_for("nc.firstFrame !== null", 30), f"{what}: no frame was shown")
        time.sleep(1.0)  # the menu's panels slide in
        shot = os.path.join(self.profile, "menu.png")
        b.screenshot(shot)
        width, height, rows = png.read(shot)
        lit = sum(1 for row in rows for i in range(0, len(row), 3) if max(row[i:i + 3]) > 40)
        log = "\n".join(b.evaluate("nc.log")[-15:])
        self.assertNotIn("has no car model", log, what)
        self.assertGreater(lit / (width * height), 0.3, f"{what}: the page is dark\n{log}")

    def test_every_visit_draws_the_menu(self):
        # The frame loop runs after the game's start has returned to the page: a first visit, a
        # reload, and a second browser process on the same storage each draw the menu.
        self.browser = browser.Browser(self.profile)
        self.browser.open(self.site.url(args=["--window", "640x360"], settings=NO_ADS))
        self.assert_menu_drawn("first visit")
        self.browser.reload()
        self.assert_menu_drawn("reload")
        self.restart_browser()
        self.browser.open(self.site.url(args=["--window", "640x360"], settings=NO_ADS))
        self.assert_menu_drawn("second browser process")

    def test_a_tap_on_race_reaches_level_selection(self):
        def tap_twice(b):
            time.sleep(0.5)
            b.tap(*RACE_BUTTON)  # to car selection, whose RACE sits in the same place
            time.sleep(1.0)
            b.tap(*RACE_BUTTON)

        self.run_page("wait-active Canvas/PANEL_CARSELECTION 60\nwait-active Canvas/PANEL_LEVELSELECTION 60\n"
                      "expect-text Canvas/PANEL_LEVELSELECTION/TextTitle LEVEL 1\nquit\n", while_running=tap_twice)

    def test_a_won_race_pays_and_the_coins_survive_a_browser_restart(self):
        # Without a window the race runs as fast as the machine allows (two laps drawn in software
        # would take minutes); the store and its IndexedDB copy are the same.
        self.run_page("autopilot on\n" + WON + "expect-pref QP_Coins 3000\nexpect-pref isLevel1Unlocked 1\nquit\n",
                      args=["--headless", "--race", "0"])
        self.restart_browser()
        self.run_page("wait 0.5\nexpect-pref QP_Coins 3000\nexpect-text Canvas/PANEL_TOP/TextCoins 3,000\nquit\n")

    def test_device_motion_steers_the_car(self):
        # 0.3 g to the right in the game's frame: the browser reports the opposite push, in m/s^2.
        # A lean of 17 degrees steers ((17 - 2) / (35 - 2)) ^ 1.3 = 0.36 of full lock with the
        # default dead zone and full lock (the race's tilt curve).
        push = -0.3 * 9.80665

        def tilt(b):
            b.evaluate("window.dispatchEvent(new DeviceMotionEvent('devicemotion', {accelerationIncludingGravity:"
                       " {x: 0, y: 0, z: 0}}))")  # the empty first event a browser sends is no reading
            b.evaluate("setInterval(function () { window.dispatchEvent(new DeviceMotionEvent('devicemotion', "
                       f"{{accelerationIncludingGravity: {{x: {push}, y: 0, z: 9.65}}}})); }}, 30)")

        self.run_page("wait 2\nexpect-steering 0.34 0.38\nquit\n", args=["--race", "0"], while_running=tilt)

    def test_a_race_frame_looks_like_the_native_one(self):
        if not NATIVE_GAME:
            self.skipTest("no native game given")
        shots = tempfile.mkdtemp(prefix="nc-shots-")
        self.addCleanup(shutil.rmtree, shots, True)
        script = "frames 150\nscreenshot {}\nquit\n"
        self.run_page(script.format("/tmp/race.png"), args=["--race", "0"])
        self.read_game_file("/tmp/race.png", os.path.join(shots, "web.png"))
        data = os.path.join(shots, "native-data")
        os.makedirs(data)
        with open(os.path.join(data, "settings.toml"), "w") as f:
            f.write(NO_ADS + "\n")
        with open(os.path.join(shots, "race.txt"), "w") as f:
            f.write(script.format(os.path.join(shots, "native.png")))
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        subprocess.run([NATIVE_GAME, "--window", "640x360", "--max-fps", "0", "--data-dir", data, "--race", "0",
                        "--script", os.path.join(shots, "race.txt")], env=env, check=True, capture_output=True)
        difference = png.mean_difference(os.path.join(shots, "web.png"), os.path.join(shots, "native.png"))
        print(f"figure: race frame differs from the native one by {difference:.2f} of 255", file=sys.stderr)
        self.assertLess(difference, 12.0)  # the same frame, drawn by another GL
        self.assertTrue(math.isfinite(difference))


    # --- the page around the game: what a player sees when something is not right ---

    def shot(self, name, session=True):
        """Keeps a picture of the page in NC_WEB_SCREENSHOTS (docs/screenshots/) when it is set."""
        folder = os.environ.get("NC_WEB_SCREENSHOTS")
        if folder:
            data = self.browser.call("Page.captureScreenshot", session=session, format="png")["data"]
            with open(os.path.join(folder, name), "wb") as f:
                f.write(base64.b64decode(data))

    def screen(self, kind, session=True, seconds=30):
        """The error screen the page shows: (title, text, button), once nc.error is `kind`."""
        got = self.browser.wait_for("nc.error", seconds, session=session)
        self.assertEqual(got, kind, self.browser.evaluate("nc.log.slice(-8)", session=session))
        return self.browser.evaluate("[1, 2, 3].map(function (i) { return document.getElementById("
                                     "['', 'error-title', 'error-text', 'error-button'][i]).textContent; })",
                                     session=session)

    def test_failures_show_what_went_wrong_and_what_to_do(self):
        self.browser = browser.Browser(self.profile)
        # A download cut short: the player reads it and Retry loads the game once the network is back.
        cut = browser.Site(SITE, handler=_CutWasm)
        self.addCleanup(cut.close)
        cut.server.cut = True
        self.browser.open(cut.url(settings=NO_ADS))
        title, text, button = self.screen("load")
        self.assertEqual((title, button), ("The game could not be loaded", "Retry"))
        self.assertIn("cut short", text)
        self.shot("web-error-load.png")
        cut.server.cut = False
        self.browser.tap_element("error-button")
        self.assertTrue(self.browser.wait_for("nc.firstFrame !== null", 30), "Retry did not load the game")

        # No WebGL 2: said at once, nothing loads.
        script = self.browser.call("Page.addScriptToEvaluateOnNewDocument", session=True, source=(
            "HTMLCanvasElement.prototype.getContext = (function (get) { return function (kind) {"
            " return kind === 'webgl2' ? null : get.apply(this, arguments); }; })(HTMLCanvasElement.prototype.getContext);"))
        self.browser.open(self.site.url(settings=NO_ADS))
        title, text, button = self.screen("webgl")
        self.assertIn("this browser cannot draw the game: it has no webgl 2", text.lower())
        self.shot("web-error-webgl.png")
        self.browser.call("Page.removeScriptToEvaluateOnNewDocument", session=True, identifier=script["identifier"])

        # The game crashing in the middle of its frames: a message and Reload, not a frozen frame.
        self.browser.open(self.site.url(settings=NO_ADS))
        self.assertTrue(self.browser.wait_for("nc.firstFrame !== null", 30))
        self.browser.evaluate("setTimeout(function () { abort('a fault for the test'); }, 0)")
        title, text, button = self.screen("crash")
        self.assertEqual((title, button), ("Nitro Circuit stopped", "Reload"))
        self.assertIn("a fault for the test", text)
        self.shot("web-error-crash.png")

    def test_storage_that_keeps_nothing_is_told(self):
        self.browser = browser.Browser(self.profile)
        origin = f"http://127.0.0.1:{self.site.port}"
        # Full: the browser lets the page keep almost nothing; the game still plays.
        self.browser.call("Storage.overrideQuotaForOrigin", session=True, origin=origin, quotaSize=1)
        b = self.browser
        b.open(self.site.url(args=["--window", "640x360"], settings=NO_ADS))
        self.assertTrue(b.wait_for("nc.storage === 'full'", 20), b.evaluate("nc.log.slice(-5)"))
        banner = b.evaluate("document.getElementById('banner').hidden ? '' : "
                            "document.getElementById('banner-text').textContent")
        self.assertIn("progress will not be kept in this window", banner)
        self.assert_menu_drawn("storage full")
        self.shot("web-storage-full.png")
        self.browser.call("Storage.overrideQuotaForOrigin", session=True, origin=origin)
        # None at all (a private window, storage turned off).
        script = self.browser.call("Page.addScriptToEvaluateOnNewDocument", session=True, source=(
            "Object.defineProperty(window, 'indexedDB', {get: function () {"
            " throw new DOMException('The user denied permission to access the database.', 'SecurityError'); }});"))
        self.run_page("wait 0.5\nexpect-scene Menu\nquit\n")
        self.assertEqual(self.browser.evaluate("nc.storage"), "unavailable")
        self.assertIn("progress will not be kept in this window", self.browser.evaluate(
            "document.getElementById('banner-text').textContent"))
        self.browser.call("Page.removeScriptToEvaluateOnNewDocument", session=True, identifier=script["identifier"])

    def test_portrait_asks_to_turn_the_phone_and_the_game_waits(self):
        self.browser = browser.Browser(self.profile, width=360, height=640)
        self.browser.open(self.site.url(args=["--race", "0"], settings=NO_ADS,
                                        script="wait 1\nwait-active RaceUI/PausePanel 60\nquit\n"))
        self.assertTrue(self.browser.wait_for("nc.portrait && document.getElementById('turn').hidden === false", 30))
        time.sleep(1.5)
        self.assertIsNone(self.browser.evaluate("nc.firstFrame"), "the game started upright")
        self.shot("web-portrait.png")
        self.browser.screen_size(640, 360)
        self.assertTrue(self.browser.wait_for("nc.firstFrame !== null", 30), "no game once turned")
        time.sleep(1.5)
        self.browser.screen_size(360, 640)  # turned back in the race: it pauses
        report = self.browser.wait_for("nc.done && nc", 60)
        self.assertEqual(report and report["exitCode"], 0, report and report["log"][-10:])

    def test_a_hidden_tab_pauses_the_race(self):
        # The browser runs no frame while the tab is hidden: the return comes with the leaving.
        def hide_and_return(b):
            time.sleep(1.0)
            b.evaluate("(function () { function seen(hidden) {"
                       " Object.defineProperty(document, 'hidden', {configurable: true, get: function () { return hidden; }});"
                       " Object.defineProperty(document, 'visibilityState', {configurable: true, get: function () {"
                       " return hidden ? 'hidden' : 'visible'; }});"
                       " document.dispatchEvent(new Event('visibilitychange')); }"
                       " seen(true); seen(false); })()")

        self.run_page("wait 0.5\nwait-active RaceUI/PausePanel 30\nquit\n", args=["--race", "0"],
                      while_running=hide_and_return)

    def test_a_second_tab_leaves_the_profile_alone(self):
        # With the Web Locks, and with a BroadcastChannel where a browser has no locks.
        no_locks = "Object.defineProperty(navigator, 'locks', {get: function () { return undefined; }});"
        for first_script in (None, no_locks):
            with self.subTest(web_locks=first_script is None):
                self.browser = browser.Browser(self.profile)
                if first_script:
                    self.browser.call("Page.addScriptToEvaluateOnNewDocument", session=True, source=first_script)
                self.browser.open(self.site.url(settings=NO_ADS))
                self.assertTrue(self.browser.wait_for("nc.firstFrame !== null", 30))
                other = self.browser.new_tab(self.site.url(settings=NO_ADS), first_script)
                title, _, _ = self.screen("tab", session=other)
                self.assertEqual(title, "Nitro Circuit is open in another tab")
                self.assertFalse(self.browser.evaluate("nc.started", session=other), "the second tab read the profile")
                if first_script is None:
                    self.shot("web-other-tab.png", session=other)
                self.browser.close()
                self.browser = None

    def test_later_visits_start_offline_and_a_new_build_replaces_the_old(self):
        self.browser = browser.Browser(self.profile)
        site = browser.Site(SITE)
        port = site.port
        self.browser.open(site.url(settings=NO_ADS))
        self.assertTrue(self.browser.wait_for("nc.offline", 60), "no service worker")
        site.close()  # no network from here on
        self.browser.open(site.url(settings=NO_ADS) + "&visit=2")
        self.assertTrue(self.browser.wait_for("nc.firstFrame !== null", 30), "no offline start")
        # A new build served: the next visit takes its files and the old build's go.
        newer = tempfile.mkdtemp(prefix="nc-site-")
        self.addCleanup(shutil.rmtree, newer, True)
        shutil.copytree(SITE, newer, dirs_exist_ok=True)
        for name in ("sw.js", "index.html"):
            for suffix in (".br", ".gz"):
                if os.path.exists(os.path.join(newer, name + suffix)):
                    os.remove(os.path.join(newer, name + suffix))
            with open(os.path.join(newer, name)) as f:
                text = f.read()
            with open(os.path.join(newer, name), "w") as f:
                f.write(text.replace('"build": "', '"build": "newer'))
        site = browser.Site(newer, port=port)
        self.addCleanup(site.close)
        self.browser.open(site.url(settings=NO_ADS) + "&visit=3")
        kept = self.browser.wait_for("caches.keys().then(function (k) { return k.join(' '); })"
                                     " .then(function (k) { return k.indexOf('nitro-circuit-newer') >= 0 &&"
                                     " k.split(' ').length === 1 && k; })", 60, wait=True)
        self.assertTrue(kept, "the new build's files were not kept")

    def test_real_touches_reach_the_buttons_after_the_autopilot(self):
        def tap_pause(b):
            for _ in range(40):
                if b.evaluate("nc.done"):
                    return
                b.tap(*PAUSE_BUTTON)
                time.sleep(0.5)

        self.run_page("autopilot on\nframes 30\nautopilot off\nwait-active RaceUI/PausePanel 60\nquit\n",
                      args=["--race", "0"], while_running=tap_pause)

    def test_the_page_hears_how_the_program_ended(self):
        for args, code, printed in ((["--dump-prefs"], 0, "{"), (["--no-such-option"], 2, "see --help")):
            with self.subTest(args=args):
                self.browser = self.browser or browser.Browser(self.profile)
                self.browser.open(self.site.url(args=args))
                report = self.browser.wait_for("nc.done && nc", 30)
                self.assertIsNotNone(report, "the page did not hear the end")
                self.assertEqual(report["exitCode"], code)
                self.assertTrue(any(printed in line for line in report["log"]), report["log"])


class ServerTest(unittest.TestCase):
    """scripts/web_serve.py as a browser meets it: the precompressed copy it accepts, the caching."""

    @classmethod
    def setUpClass(cls):
        cls.site = browser.Site(SITE)
        with open(os.path.join(SITE, "index.html")) as f:
            cls.wasm = re.search(r'"wasm": "([^"]+)"', f.read()).group(1)

    @classmethod
    def tearDownClass(cls):
        cls.site.close()

    def get(self, path, **headers):
        request = urllib.request.Request(f"http://127.0.0.1:{self.site.port}/{path}", headers=headers)
        try:
            with urllib.request.urlopen(request) as r:
                return r.status, r.headers, r.read()
        except urllib.error.HTTPError as e:
            return e.code, e.headers, b""

    def test_the_encoding_a_browser_accepts(self):
        raw = os.path.getsize(os.path.join(SITE, self.wasm))
        for accepted, encoding, suffix in (("gzip, deflate, br", "br", ".br"), ("gzip", "gzip", ".gz"),
                                           ("identity", None, ""), ("br;q=0, gzip", "gzip", ".gz")):
            with self.subTest(accepted=accepted):
                status, headers, body = self.get(self.wasm, **{"Accept-Encoding": accepted})
                self.assertEqual(status, 200)
                self.assertEqual(headers.get("Content-Encoding"), encoding)
                self.assertEqual(headers["Vary"], "Accept-Encoding")
                self.assertEqual(headers["Content-Type"], "application/wasm")
                self.assertEqual(len(body), os.path.getsize(os.path.join(SITE, self.wasm + suffix)) if suffix else raw)

    def test_hashed_names_are_kept_and_the_page_revalidated(self):
        for path, cache in ((self.wasm, "public, max-age=31536000, immutable"), ("index.html", "no-cache"),
                            ("", "no-cache"), ("sw.js", "no-cache")):
            with self.subTest(path=path):
                status, headers, _ = self.get(path, **{"Accept-Encoding": "br"})
                self.assertEqual((status, headers["Cache-Control"]), (200, cache))
                etag = headers["ETag"]
                status, headers, body = self.get(path, **{"Accept-Encoding": "br", "If-None-Match": etag})
                self.assertEqual((status, body), (304, b""))
        _, br, _ = self.get("index.html", **{"Accept-Encoding": "br"})
        _, plain, _ = self.get("index.html")
        self.assertNotEqual(br["ETag"], plain["ETag"], "each variant has its own ETag")
        self.assertEqual(self.get("no-such-file")[0], 404)


class _CutWasm(browser.web_serve.QuietHandler):
    """Sends the game's code cut off after 200 kB (the connection dropped) while `server.cut`."""

    def copyfile(self, source, out):
        if getattr(self.server, "cut", False) and ".wasm" in self.path:
            out.write(source.read(200_000))
            self.close_connection = True
            return
        super().copyfile(source, out)


def main():
    global SITE, NATIVE_GAME
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    SITE = os.path.abspath(sys.argv[1])
    NATIVE_GAME = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None
    if not os.path.isfile(os.path.join(SITE, "index.html")):
        sys.exit(f"{SITE}: no built page (scripts/web --no-serve builds it)")
    suite = unittest.TestSuite([unittest.defaultTestLoader.loadTestsFromTestCase(ServerTest),
                                unittest.defaultTestLoader.loadTestsFromTestCase(BrowserTest)])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    failed = len(result.failures) + len(result.errors)
    passed = result.testsRun - failed - len(result.skipped)
    print(f"{passed} passed, {failed} failed, {len(result.skipped)} skipped")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
