"""The web build's figures, as medians of several runs in headless Chromium (SwiftShader), beside
the native game in an offscreen window where a figure has a native side:
  python3 bench/web/figures.py SITE NATIVE_GAME [SHOTS_FOLDER]
- the page's download as scripts/web_serve.py sends it to a browser that takes brotli;
- the first menu frame, in ms from the page's navigation start;
- a race's frame time at 640x360: (time of 660 frames - time of 60 frames) / 600, in the browser
  and natively, and their ratio.
With SHOTS_FOLDER, web_menu.png and web_race.png are written there from the browser."""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
import browser  # noqa: E402

RUNS = 3
NO_ADS = "ad_failure_share = 1"


def download(site):
    """What a browser that takes brotli is sent: each file's .br copy where scripts/web-site made
    one, else the file itself (the service worker's, icons' and manifest's few kB)."""
    total = 0
    for root, _, files in os.walk(site):
        for name in sorted(files):
            if name.endswith((".br", ".gz")):
                continue
            path = os.path.join(root, name)
            n = os.path.getsize(path + ".br" if os.path.exists(path + ".br") else path)
            print(f"  {os.path.relpath(path, site)}: {n / 1e6:.3f} MB as sent")
            total += n
    return total


def page_run(server, script, args, shot=None):
    profile = tempfile.mkdtemp(prefix="nc-figures-")
    b = browser.Browser(profile)
    try:
        start = time.monotonic()
        b.open(server.url(args=["--window", "640x360", *args], script=script, settings=NO_ADS))
        if shot:
            b.wait_for("nc.firstFrame !== null", 30)
            time.sleep(shot[1])
            b.screenshot(shot[0])
        report = b.wait_for("nc.done && nc", 300)
        seconds = time.monotonic() - start
        if not report or report["exitCode"] != 0:
            raise RuntimeError(f"the page failed: {report and report['log'][-10:]}")
        return seconds, report
    finally:
        b.close()
        shutil.rmtree(profile, ignore_errors=True)


# The native game in a data folder of its own with no ads, on the script; the wall seconds it took.
# `args` come before the data folder and the race (by default a 640x360 offscreen window, uncapped).
WINDOW = ["--window", "640x360", "--max-fps", "0", "--no-vsync"]


def native_run(game, script, args=WINDOW):
    folder = tempfile.mkdtemp(prefix="nc-figures-")
    try:
        with open(os.path.join(folder, "settings.toml"), "w") as f:
            f.write(NO_ADS + "\n")
        with open(os.path.join(folder, "s.txt"), "w") as f:
            f.write(script)
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        start = time.monotonic()
        subprocess.run([game, *args, "--data-dir", folder, "--race", "0", "--script", os.path.join(folder, "s.txt")],
                       env=env, check=True, capture_output=True)
        return time.monotonic() - start
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def frame_ms(run):
    short = statistics.median(run("frames 60\nquit\n") for _ in range(RUNS))
    long = statistics.median(run("frames 660\nquit\n") for _ in range(RUNS))
    return (long - short) / 600 * 1000


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    site, game = sys.argv[1], sys.argv[2]
    shots = sys.argv[3] if len(sys.argv) > 3 else None
    print(f"download: {download(site) / 1e6:.2f} MB with brotli")
    server = browser.Site(site)
    try:
        firsts = [page_run(server, "wait 0.2\nquit\n", [])[1]["firstFrame"] for _ in range(RUNS)]
        print(f"first menu frame: median {statistics.median(firsts):.0f} ms ({', '.join(f'{f:.0f}' for f in firsts)})")
        if shots:
            page_run(server, "wait 4\nquit\n", [], (os.path.join(shots, "web_menu.png"), 2.0))
            page_run(server, "wait 12\nquit\n", ["--race", "0"], (os.path.join(shots, "web_race.png"), 8.0))
        web = frame_ms(lambda s: page_run(server, s, ["--race", "0"])[0])
        native = frame_ms(lambda s: native_run(game, s))
        print(f"race frame at 640x360: browser {web:.2f} ms, native {native:.2f} ms, ratio {web / native:.1f}")
    finally:
        server.close()


if __name__ == "__main__":
    main()
