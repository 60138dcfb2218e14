#!/usr/bin/env bash
# A whole two-lap race of "LEVEL 1" on Track0, the player's car on the virtual player, run by the
# built game as a player would: the script waits for a result panel, and two runs with the same
# seed end the same way.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/race.txt" <<'SCRIPT'
expect-scene Track0
autopilot on
wait-active "RaceUI/WonPanel|RaceUI/LostPanel" 300
wait 1
SCRIPT
run() {
  local panel=$1
  printf 'expect-active RaceUI/%s\nquit\n' "$panel" > "$dir/check.txt"
  cat "$dir/race.txt" "$dir/check.txt" > "$dir/full.txt"
  "$game" --headless --data-dir "$dir/data" --seed 4 --race 0 --script "$dir/full.txt" 2>"$dir/err"
}
if run WonPanel; then
  result=WonPanel
elif grep -q 'expected RaceUI/WonPanel to be active' "$dir/err" && run LostPanel; then
  result=LostPanel
else
  cat "$dir/err"; exit 1
fi
# The same seed and script again: the same panel.
run "$result" || { echo "a second run with the same seed did not end with $result"; cat "$dir/err"; exit 1; }
echo "1 passed, 0 failed ($result)"
