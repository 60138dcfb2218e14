#!/usr/bin/env bash
# Races in which the player's car ended up where it could not drive out by itself just after the
# start line: LEVEL 50 with seed 2 (thrown onto the wall, down on its roof) and LEVEL 49 with seed
# 10 (nosed into the wall). The virtual player backs out or resets, and each race reaches a panel.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/race.txt" <<'SCRIPT'
autopilot on
wait-active "RaceUI/WonPanel|RaceUI/LostPanel" 600
SCRIPT
failed=0
for race in "49 2" "48 10"; do
  set -- $race
  if ! "$game" --headless --data-dir "$dir/data-$1" --seed "$2" --race "$1" --script "$dir/race.txt" 2>"$dir/err"; then
    echo "level index $1, seed $2: no result panel"; tail -3 "$dir/err"; failed=$((failed + 1))
  fi
done
echo "$((2 - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
