#!/usr/bin/env bash
# The settings panel from a fresh profile: the gear opens it over the main panel, each change is
# stored under its own key, Escape closes it; a second run reads every setting back (the panel
# shows them) and changes one again.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
p=Canvas/PANEL_SETTINGS
printf '%s\n' 'wait 0.5' 'press Canvas/PANEL_BOTTOM/ButtonSettings' "expect-active $p" \
  "expect-text $p/SliderTiltFullLockValue 35°" "expect-text $p/SliderEffectsValue 100%" \
  "slide $p/SliderEffects 40" "slide $p/SliderMusic 25" "slide $p/SliderTiltFullLock 50" \
  "slide $p/SliderTiltDeadZone 6" "press $p/ButtonSteerButtons" "press $p/ButtonCalibrate" "expect-text $p/ButtonGraphics/Caption 100%" \
  "press $p/ButtonGraphics" "expect-text $p/ButtonGraphics/Caption 85%" 'expect-pref Settings_Graphics 85' \
  "expect-text $p/ButtonDifficulty/Caption NORMAL" "press $p/ButtonDifficulty" "press $p/ButtonDifficulty" \
  "expect-text $p/ButtonDifficulty/Caption EASY" 'expect-pref Settings_Difficulty easy' \
  "expect-text $p/SliderTiltFullLockValue 50°" 'expect-pref Settings_EffectsVolume 40' \
  'expect-pref Settings_Steering buttons' 'key Escape' "expect-inactive $p" 'expect-active Canvas/PANEL_MAIN' \
  'quit' > "$dir/first.txt"
printf '%s\n' 'wait 0.5' 'press Canvas/PANEL_BOTTOM/ButtonSettings' \
  "expect-text $p/SliderEffectsValue 40%" "expect-text $p/SliderMusicValue 25%" \
  "expect-text $p/SliderTiltFullLockValue 50°" "expect-text $p/SliderTiltDeadZoneValue 6°" \
  "expect-text $p/ButtonGraphics/Caption 85%" "expect-text $p/ButtonDifficulty/Caption EASY" \
  "press $p/ButtonDifficulty" "press $p/ButtonSteerTilt" "press $p/ButtonClose" "expect-inactive $p" 'quit' > "$dir/second.txt"
run() { "$game" --headless --data-dir "$dir/data" --script "$1" 2>"$dir/err" || { tail -20 "$dir/err"; exit 1; }; }
run "$dir/first.txt"
run "$dir/second.txt"
actual=$("$game" --data-dir "$dir/data" --dump-prefs)
for line in '"Settings_EffectsVolume": 40,' '"Settings_MusicVolume": 25,' '"Settings_TiltFullLock": 50,' \
  '"Settings_TiltDeadZone": 6,' '"Settings_Graphics": "85",' '"Settings_TiltLevel": "0.000 0.000 -1.000",' '"Settings_Steering": "tilt"' \
  '"Settings_Difficulty": "normal"'; do
  grep -qF "$line" <<<"$actual" || { echo "missing $line in:"; echo "$actual"; exit 1; }
done
echo "1 passed, 0 failed"
