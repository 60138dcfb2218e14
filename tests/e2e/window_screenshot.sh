#!/usr/bin/env bash
# The game in an offscreen window: the menu is drawn, a script screenshots it, and the picture
# has the window's size and is not blank. Scripts that need a window fail headless.
set -euo pipefail
game="$1"
probe="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
printf 'frames 3\nexpect-scene Menu\nexpect-active Canvas\nscreenshot %s/menu.png\nquit\n' "$dir" > "$dir/shot.txt"
# Under the leak checker, Mesa's driver is unloaded at exit before the check and what it held
# reads as leaked by an unknown module; the renderer's own code is leak-checked by its tests.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  "$game" --data-dir "$dir/data" --window 640x360 --script "$dir/shot.txt" 2>"$dir/err" || { cat "$dir/err"; exit 1; }
"$probe" "$dir/menu.png" 640 360
# A second start on the same profile draws the menu again, and so does one run as a player starts
# the game (no script), ended by SIGTERM at the next frame.
sed -i "s|menu.png|again.png|" "$dir/shot.txt"
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  "$game" --data-dir "$dir/data" --window 640x360 --script "$dir/shot.txt" 2>"$dir/err" || { cat "$dir/err"; exit 1; }
"$probe" "$dir/again.png" 640 360
set +e
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" timeout --preserve-status -s TERM 3 "$game" --data-dir "$dir/data" --window 640x360 2>"$dir/err"
rc=$?
set -e
[[ $rc -eq 130 ]] && grep -q "interrupted" "$dir/err" || { echo "an unscripted start exited $rc"; cat "$dir/err"; exit 1; }
! grep -q "has no car model" "$dir/err" || { cat "$dir/err"; exit 1; }
printf 'screenshot %s/never.png\n' "$dir" > "$dir/headless.txt"
if "$game" --headless --data-dir "$dir/data" --script "$dir/headless.txt" 2>"$dir/err"; then
  echo "a headless screenshot succeeded"; exit 1
fi
grep -q '^script:1: screenshot needs the window' "$dir/err" || { cat "$dir/err"; exit 1; }
echo "1 passed, 0 failed"
