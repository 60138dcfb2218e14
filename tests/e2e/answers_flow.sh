#!/usr/bin/env bash
# answers_flow.txt on a profile that has won "LEVEL 1" (raced headless by the virtual player
# first): headless, then in an offscreen window where each "# shot NAME" line becomes a
# screenshot checked for size and content.
# Usage: answers_flow.sh GAME PNG_PROBE [SHOT_DIR [WxH [SUFFIX]]]
set -euo pipefail
game="$1"
probe="$2"
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
shots="${3:-$dir/shots}"
size="${4:-640x360}"
suffix="${5:-}"
mkdir -p "$shots" "$dir/data"
# No interstitials over the panels in the window run (the setting the menu flow uses too).
printf 'ad_failure_share = 1\n' > "$dir/data/settings.toml"
printf '%s\n' 'autopilot on' 'wait-active RaceUI/WonPanel 300' 'quit' > "$dir/race.txt"
"$game" --headless --data-dir "$dir/data" --race 0 --script "$dir/race.txt" 2>"$dir/err" || { tail -20 "$dir/err"; exit 1; }
cp -r "$dir/data" "$dir/window"

"$game" --headless --data-dir "$dir/data" --script "$here/answers_flow.txt" 2>"$dir/err" || { tail -20 "$dir/err"; exit 1; }

sed -E "s|^# shot (.*)$|screenshot $shots/\\1$suffix.png|" "$here/answers_flow.txt" > "$dir/window.txt"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  "$game" --data-dir "$dir/window" --window "$size" --max-fps 0 --script "$dir/window.txt" 2>"$dir/err" || { tail -20 "$dir/err"; exit 1; }
for name in $(sed -nE 's|^# shot (.*)$|\1|p' "$here/answers_flow.txt"); do
  "$probe" "$shots/$name$suffix.png" "${size%x*}" "${size#*x}"
done
echo "1 passed, 0 failed"
