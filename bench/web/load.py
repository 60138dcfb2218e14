"""The page's load on a slow phone network, in headless Chromium with the DevTools protocol's
network throttling (1.6 Mbit/s down, 750 kbit/s up, 150 ms latency), served as scripts/web serves
it (precompressed, cached):
  python3 bench/web/load.py SITE [RUNS] [SCREENSHOT.png]
- cold: a new browser profile (nothing cached): the first menu frame in s after the navigation's
  start, and the bytes that came over the network (as sent, compressed);
- warm: the same page opened again in that browser (HTTP cache and service worker).
Medians of RUNS runs (3). With SCREENSHOT.png, the loading bar as it is half-way is written there.
Targets: cold at most 10 s, warm at most 1 s, download at most 1.5 MB."""

import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
import browser  # noqa: E402

NO_ADS = "ad_failure_share = 1"
THROTTLE = dict(offline=False, latency=150, downloadThroughput=1.6e6 / 8, uploadThroughput=750e3 / 8)


def first_frame(b, url, seconds):
    b.events.clear()
    b.open(url)
    if not b.wait_for("nc.firstFrame !== null", seconds, poll=0.1):
        raise RuntimeError(f"no first frame in {seconds} s: {b.evaluate('nc.log.slice(-5)')}")
    frame = b.evaluate("nc.firstFrame") / 1000
    sent = sum(e["params"].get("encodedDataLength", 0) for e in b.events if e.get("method") == "Network.loadingFinished")
    return frame, sent


def one_run(site, shot=None):
    profile = tempfile.mkdtemp(prefix="nc-load-")
    b = browser.Browser(profile)
    try:
        b.call("Network.enable", session=True)
        b.call("Network.emulateNetworkConditions", session=True, **THROTTLE)
        url = site.url(settings=NO_ADS)
        if shot:
            b.events.clear()
            b.open(url)
            b.wait_for("nc.loaded > ncFiles.wasmBytes / 2", 60, poll=0.1)
            b.screenshot(shot)
            b.close()
            shutil.rmtree(profile, ignore_errors=True)
            profile = tempfile.mkdtemp(prefix="nc-load-")
            b = browser.Browser(profile)
            b.call("Network.enable", session=True)
            b.call("Network.emulateNetworkConditions", session=True, **THROTTLE)
        cold, sent = first_frame(b, url, 90)
        b.wait_for("nc.offline", 30, poll=0.1)  # the service worker has kept the files
        warm, warm_sent = first_frame(b, site.url(settings=NO_ADS) + "&again=1", 30)
        return cold, sent, warm, warm_sent
    finally:
        b.close()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    shot = sys.argv[3] if len(sys.argv) > 3 else None
    site = browser.Site(folder)
    results = []
    try:
        for i in range(runs):
            started = time.monotonic()
            results.append(one_run(site, shot if i == 0 else None))
            cold, sent, warm, warm_sent = results[-1]
            print(f"run {i + 1}: cold {cold:.2f} s ({sent / 1e6:.2f} MB), warm {warm:.2f} s "
                  f"({warm_sent / 1e6:.3f} MB), {time.monotonic() - started:.0f} s", flush=True)
    finally:
        site.close()
    cold = statistics.median(r[0] for r in results)
    sent = statistics.median(r[1] for r in results)
    warm = statistics.median(r[2] for r in results)
    print(f"figure: cold first menu frame {cold:.2f} s (target 10 s), warm {warm:.2f} s (target 1 s), "
          f"download {sent / 1e6:.2f} MB (target 1.5 MB), at 1.6 Mbit/s and 150 ms, median of {runs}")


if __name__ == "__main__":
    main()
