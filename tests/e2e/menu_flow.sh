#!/usr/bin/env bash
# The menu flow of menu_flow.txt on a fresh profile: headless, then in an offscreen window
# where each "# shot NAME" line becomes a screenshot checked for size and content.
# Usage: menu_flow.sh GAME PNG_PROBE [SHOT_DIR [WxH]]
set -euo pipefail
game="$1"
probe="$2"
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
shots="${3:-$dir/shots}"
size="${4:-640x360}"
mkdir -p "$shots"

"$game" --headless --data-dir "$dir/headless" --script "$here/menu_flow.txt" 2>"$dir/err" || { cat "$dir/err"; exit 1; }

# With the ad network in the build, opening car selection asks for an interstitial, which in a
# window covers the panels; the window run asks for no ads where the build knows the setting.
mkdir -p "$dir/probe" "$dir/window"
printf 'ad_failure_share = 1\n' > "$dir/probe/settings.toml"
printf 'quit\n' > "$dir/quit.txt"
if "$game" --headless --data-dir "$dir/probe" --script "$dir/quit.txt" 2>/dev/null; then
  cp "$dir/probe/settings.toml" "$dir/window/settings.toml"
fi

sed -E "s|^# shot (.*)$|screenshot $shots/\\1.png|" "$here/menu_flow.txt" > "$dir/window.txt"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Mesa's driver is unloaded before the leak check and what it held reads as leaked.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  "$game" --data-dir "$dir/window" --window "$size" --max-fps 0 --script "$dir/window.txt" 2>"$dir/err" || { cat "$dir/err"; exit 1; }
for name in $(sed -nE 's|^# shot (.*)$|\1|p' "$here/menu_flow.txt"); do
  "$probe" "$shots/$name.png" "${size%x*}" "${size#*x}"
done
echo "1 passed, 0 failed"
