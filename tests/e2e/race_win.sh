#!/usr/bin/env bash
# "LEVEL 1" from a fresh profile, driven by the virtual player: the race ends on the win panel,
# which pays the level's 500 coins on top of the starting 2,500 and unlocks "LEVEL 2"; its
# next-level button hands "LEVEL 2" to the race and loads its track. The win and its laps are the
# level's first best times.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '%s\n' 'autopilot on' 'wait-active "RaceUI/WonPanel|RaceUI/LostPanel" 300' \
  'expect-active RaceUI/WonPanel' 'expect-inactive RaceUI/LostPanel' \
  'expect-text RaceUI/WonPanel/TextLevelTitle "LEVEL 1"' 'expect-text RaceUI/WonPanel/TextReward 500' \
  'expect-text RaceUI/WonPanel/TextPosition 1/3' 'expect-inactive RaceUI/WonPanel/ButtonLeaderboard' \
  'expect-pref QP_Coins 3000' 'expect-pref isLevel1Unlocked 1' \
  'press RaceUI/WonPanel/ButtonNextLevel' 'frames 2' 'expect-scene Track1' 'expect-pref QP_Level 1' \
  'expect-text RaceUI/HUD/TextCurrentLap "-/-"' 'wait 0.3' 'expect-text RaceUI/HUD/TextCurrentLap 1/2' \
  'quit' > "$dir/race.txt"
"$game" --headless --data-dir "$dir/data" --race 0 --script "$dir/race.txt" 2>"$dir/err" || {
  grep -v '^Adding nitro' "$dir/err" | tail -20; exit 1; }
actual=$("$game" --data-dir "$dir/data" --dump-prefs)
for line in '"QP_Coins": 3000,' '"isLevel1Unlocked": 1' '"QP_Level": 1,' '"Best_RaceMs_Level0": ' \
  '"Best_LapMs_Level0": '; do
  grep -qF "$line" <<<"$actual" || { echo "missing $line in:"; echo "$actual"; exit 1; }
done
echo "1 passed, 0 failed"
