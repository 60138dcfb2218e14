#!/usr/bin/env bash
# A race in an offscreen window: the HUD with its start lights is drawn over the track, the
# pause button opens the pause panel, and both screenshots have the window's size and are not
# blank.
set -euo pipefail
game="$1"
probe="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
printf '%s\n' 'wait 2.5' 'expect-active RaceUI/HUD/StartLights/Light2' "screenshot $dir/lights.png" \
  'press RaceUI/HUD/ButtonPause' 'frames 2' 'expect-active RaceUI/PausePanel' "screenshot $dir/pause.png" \
  'press RaceUI/PausePanel/ButtonResume' 'frames 2' 'expect-inactive RaceUI/PausePanel' 'quit' > "$dir/shot.txt"
# Mesa's driver is unloaded before the leak check (see window_screenshot.sh).
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  "$game" --data-dir "$dir/data" --window 640x360 --race 0 --script "$dir/shot.txt" 2>"$dir/err" || {
  grep -v '^Adding nitro' "$dir/err" | tail -20; exit 1; }
"$probe" "$dir/lights.png" 640 360
"$probe" "$dir/pause.png" 640 360
echo "1 passed, 0 failed"
