#!/usr/bin/env bash
# Full-screen ads in an offscreen window: resuming from the pause panel asks for an interstitial,
# which covers the race, counts down on real time while the race is held (each tick drawn), and
# closes on its close button; the race then goes on. Headless, the same script sees the ad
# complete at once.
set -euo pipefail
game="$1"
probe="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The frequency cap off, so the resume's interstitial is served two seconds into the game.
mkdir -p "$dir/window" "$dir/headless"
printf 'ad_min_interval_s = 0\nad_first_after_s = 0\n' | tee "$dir/window/settings.toml" > "$dir/headless/settings.toml"
printf '%s\n' 'wait 2' 'press RaceUI/HUD/ButtonPause' 'frames 2' 'press RaceUI/PausePanel/ButtonResume' 'frames 2' \
  'expect-active AdOverlay' 'expect-text AdOverlay/TextCountdown "Closes in 5"' "screenshot $dir/ad.png" \
  'wait 2' 'expect-text AdOverlay/TextCountdown "Closes in 3"' "screenshot $dir/ad3.png" 'press AdOverlay/ButtonClose' 'frames 2' \
  'expect-inactive AdOverlay' 'expect-active RaceUI/HUD' "screenshot $dir/race.png" 'quit' > "$dir/window.txt"
# Mesa's driver is unloaded before the leak check (see window_screenshot.sh).
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  "$game" --data-dir "$dir/window" --window 640x360 --race 0 --script "$dir/window.txt" 2>"$dir/err" || {
  grep -v '^Adding nitro' "$dir/err" | tail -20; exit 1; }
for line in "HandleInterstitialOpened event received" "HandleInterstitialClosed event received"; do
  grep -qxF "$line" "$dir/err" || { echo "missing \"$line\""; exit 1; }
done
"$probe" "$dir/ad.png" 640 360
"$probe" "$dir/race.png" 640 360
# The countdown's tick and the close are drawn, even though the held race does not move.
if cmp -s "$dir/ad.png" "$dir/ad3.png" || cmp -s "$dir/ad.png" "$dir/race.png"; then
  echo "the ad's countdown or its close was not drawn"; exit 1
fi

printf '%s\n' 'wait 2' 'press RaceUI/HUD/ButtonPause' 'frames 2' 'press RaceUI/PausePanel/ButtonResume' 'frames 2' \
  'quit' > "$dir/headless.txt"
"$game" --headless --data-dir "$dir/headless" --race 0 --script "$dir/headless.txt" 2>"$dir/err" || {
  grep -v '^Adding nitro' "$dir/err" | tail -20; exit 1; }
grep -qxF "HandleInterstitialClosed event received" "$dir/err" || { echo "headless: the ad did not close"; exit 1; }
echo "1 passed, 0 failed"
