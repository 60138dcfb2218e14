#!/usr/bin/env bash
# Time trials on Track0 from a fresh profile. The first, started by the script command and driven
# by the virtual player, laps twice alone: its best lap and that lap's ghost are saved, and it pays
# nothing and unlocks nothing; the pause panel's HOME ends it. The second, started from level
# selection's TIME TRIAL after a restart, shows the ghost and the best lap it drove.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '%s\n' 'wait 1.5' 'expect-scene Menu' 'time-trial 0' 'expect-scene Track0' 'wait 0.3' \
  'expect-active RaceUI/HUD/TimeTrial' 'expect-text RaceUI/HUD/TimeTrial/TextTrialDelta "NO GHOST YET"' \
  'expect-text RaceUI/HUD/TimeTrial/TextTrialBest "NO BEST LAP YET"' 'expect-text RaceUI/HUD/TextPosition 1/1' \
  'autopilot on' 'wait 80' 'expect-text RaceUI/HUD/TextCurrentLap 3' \
  'press RaceUI/HUD/ButtonPause' 'press RaceUI/PausePanel/ButtonHome' 'frames 2' 'expect-scene Menu' \
  'quit' > "$dir/first.txt"
"$game" --headless --data-dir "$dir/data" --script "$dir/first.txt" 2>"$dir/err" || {
  grep -v '^Adding nitro' "$dir/err" | tail -20; exit 1; }
prefs=$("$game" --data-dir "$dir/data" --dump-prefs)
best=$(sed -n 's/.*"Trial_BestLapMs_Track0": \([0-9]*\).*/\1/p' <<<"$prefs")
[[ -n "$best" ]] || { echo "no best lap saved:"; echo "$prefs"; exit 1; }
grep -qF '"Trial_Ghost_Track0": "NCG1 0 ' <<<"$prefs" || { echo "no ghost saved:"; echo "$prefs"; exit 1; }
for key in isLevel1Unlocked Best_LapMs_Level0 Best_RaceMs_Level0; do
  if grep -qF "\"$key\"" <<<"$prefs"; then echo "a time trial wrote $key:"; echo "$prefs"; exit 1; fi
done
if grep -q '"QP_Coins": ' <<<"$prefs" && ! grep -qF '"QP_Coins": 2500' <<<"$prefs"; then
  echo "a time trial paid coins:"; echo "$prefs"; exit 1
fi
shown=$(printf 'GHOST LAP %02d:%02d.%02d' $((best / 60000)) $((best / 1000 % 60)) $((best % 1000 / 10)))
printf '%s\n' 'wait 1.5' 'press Canvas/PANEL_BOTTOM/ButtonRace' 'wait 0.5' 'press Canvas/PANEL_BOTTOM/ButtonRace' \
  'wait 0.5' 'expect-active Canvas/PANEL_LEVELSELECTION' 'press Canvas/PANEL_LEVELSELECTION/ButtonNext' \
  'expect-inactive Canvas/PANEL_LEVELSELECTION/ButtonTimeTrial' 'press Canvas/PANEL_LEVELSELECTION/ButtonPrevious' \
  'expect-active Canvas/PANEL_LEVELSELECTION/ButtonTimeTrial' 'press Canvas/PANEL_LEVELSELECTION/ButtonTimeTrial' \
  'frames 2' 'expect-scene Track0' 'wait 0.5' 'expect-active Ghost' \
  'expect-text RaceUI/HUD/TimeTrial/TextTrialDelta "VS GHOST"' "expect-text RaceUI/HUD/TimeTrial/TextTrialBest \"$shown\"" \
  'quit' > "$dir/second.txt"
"$game" --headless --data-dir "$dir/data" --script "$dir/second.txt" 2>"$dir/err" || {
  grep -v '^Adding nitro' "$dir/err" | tail -20; exit 1; }
grep -qF "Time trial on track 0: best lap" "$dir/err" || { echo "the second trial did not log its ghost"; exit 1; }
echo "1 passed, 0 failed"
