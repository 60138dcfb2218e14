"""The game's own work in the browser against native: a headless LEVEL 1 race on the virtual
player (no drawing), in simulated seconds per wall second, in headless Chromium and natively:
  python3 bench/web/speed.py SITE NATIVE_GAME [RUNS]
Each side runs the same script (--headless --race 0, autopilot on, 60,000 frames of 1/60 s = 1,000 s: the race (won at 80 s) and the cars
after it); the browser's time is from the game's start to its exit as the page saw them,
the native one the process's wall time minus its start-up with no frames. Medians of RUNS (3)."""

import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
import browser  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figures  # noqa: E402

FRAMES = 60000
SIMULATED = FRAMES / 60
NO_ADS = figures.NO_ADS
SCRIPT = f"autopilot on\nframes {FRAMES}\nquit\n"


def in_browser(site, frames_script):
    profile = tempfile.mkdtemp(prefix="nc-speed-")
    b = browser.Browser(profile)
    try:
        b.open(site.url(args=["--headless", "--race", "0"], script=frames_script, settings=NO_ADS))
        report = b.wait_for("nc.done && nc", 600, poll=0.2)
        if not report or report["exitCode"] != 0:
            raise RuntimeError(f"the browser's run failed: {report and report['log'][-5:]}")
        return (report["ended"] - report["started"]) / 1000
    finally:
        b.close()
        shutil.rmtree(profile, ignore_errors=True)


def native(game, frames_script):
    return figures.native_run(game, frames_script, args=["--headless"])


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    site = browser.Site(os.path.abspath(sys.argv[1]))
    game = os.path.abspath(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    empty = "quit\n"
    web, nat = [], []
    try:
        for i in range(runs):
            web.append(in_browser(site, SCRIPT) - in_browser(site, empty))
            nat.append(native(game, SCRIPT) - native(game, empty))
            print(f"run {i + 1}: browser {web[-1]:.2f} s, native {nat[-1]:.2f} s for {SIMULATED:.0f} s of race",
                  flush=True)
    finally:
        site.close()
    w, n = statistics.median(web), statistics.median(nat)
    print(f"figure: headless race, browser {SIMULATED / w:.1f} simulated s per wall s, native {SIMULATED / n:.1f}: "
          f"the browser takes {w / n:.2f}x native's time (median of {runs})")


if __name__ == "__main__":
    main()
