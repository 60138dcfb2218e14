#!/usr/bin/env bash
# A first run on an empty data folder: two frames of the menu, then the saved profile.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'frames 2\nexpect-scene Menu\nexpect-pref QP_Car 0\nquit\n' > "$dir/script.txt"
"$game" --headless --data-dir "$dir/data" --script "$dir/script.txt" 2>/dev/null
expected='{
  "QP_Avatar": 0,
  "QP_AvatarsOwned": "0,",
  "QP_Car": 0,
  "QP_CarsOwned": "0,",
  "QP_SoundEnabled": 1,
  "isLevel0Unlocked": 1
}'
actual=$("$game" --data-dir "$dir/data" --dump-prefs)
if [[ "$actual" != "$expected" ]]; then
  echo "unexpected store after a first run:"; echo "$actual"; exit 1
fi
# A failing line is reported with its number and fails the run.
printf 'frames 1\nexpect-scene Track0\n' > "$dir/bad.txt"
if "$game" --headless --data-dir "$dir/data" --script "$dir/bad.txt" 2>"$dir/err"; then
  echo "a failing script exited 0"; exit 1
fi
grep -q '^script:2: expected scene Track0, but the scene is Menu$' "$dir/err" || { cat "$dir/err"; exit 1; }
# A quick race hands level 4 (index 3) to its track as level selection would.
printf '%s\n' 'frames 3' 'expect-scene Track2' 'expect-pref QP_Level 3' 'expect-pref QP_TrackNumber 2' \
  'expect-pref QP_Difficulty 4' 'expect-pref QP_TotalLaps 2' 'expect-active "Waypoints Container/Waypoint 0"' \
  'quit' > "$dir/race.txt"
"$game" --headless --data-dir "$dir/data" --race 3 --script "$dir/race.txt" 2>"$dir/err" || { cat "$dir/err"; exit 1; }
echo "1 passed, 0 failed"
