#!/usr/bin/env bash
# One copy of the game owns a data folder; a second one is turned away at once and writes
# nothing. --dump-prefs reads beside a running copy and never writes: no folder made, a damaged
# profile left where it is, a read-only profile still read.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
first=""
trap '[[ -n "$first" ]] && kill "$first" 2>/dev/null || true; chmod -R u+w "$dir"; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; [[ -f "$dir/err" ]] && cat "$dir/err"; exit 1; }

printf 'frames 2\nquit\n' > "$dir/short.txt"
"$game" --headless --data-dir "$dir/data" --script "$dir/short.txt" 2>/dev/null || fail "first run"
printf 'wait 86400\n' > "$dir/long.txt"
"$game" --headless --data-dir "$dir/data" --script "$dir/long.txt" 2>/dev/null &
first=$!
for _ in $(seq 100); do
  grep -q nitro-circuit.lock <(ls -l /proc/"$first"/fd 2>/dev/null) && break
  sleep 0.05
done
before=$(sha256sum "$dir/data/prefs.sqlite3")
# The lock file deleted under the running copy: the folder itself is still held.
rm "$dir/data/nitro-circuit.lock"

set +e
timeout 10 "$game" --headless --data-dir "$dir/data" --script "$dir/short.txt" 2>"$dir/err"
rc=$?
set -e
[[ $rc -eq 1 ]] || fail "a second copy exited $rc, not 1"
grep -q "Another copy of Nitro Circuit is using $dir/data" "$dir/err" || fail "no message for a second copy"
[[ "$(sha256sum "$dir/data/prefs.sqlite3")" == "$before" ]] || fail "the second copy wrote"

"$game" --data-dir "$dir/data" --dump-prefs > "$dir/dump" 2>"$dir/err" || fail "dump beside a running copy"
grep -q '"QP_CarsOwned": "0,"' "$dir/dump" || fail "the dump beside a running copy: $(cat "$dir/dump")"
kill "$first" || fail "the first copy ended early"; wait "$first" 2>/dev/null || true; first=""
# The kernel let go of the lock with the process.
"$game" --headless --data-dir "$dir/data" --script "$dir/short.txt" 2>/dev/null || fail "a start after the first copy ended"
# The dump makes nothing beside a closed profile: no -wal, no -shm.
files=$(ls "$dir/data")
"$game" --data-dir "$dir/data" --dump-prefs > "$dir/dump" 2>"$dir/err" || fail "dump of a closed profile"
[[ "$(ls "$dir/data")" == "$files" ]] || fail "--dump-prefs made files: $(ls "$dir/data")"

# A FIFO as the profile is refused before anything opens it (it used to wait for a writer for ever).
mkdir "$dir/fifo"
mkfifo "$dir/fifo/prefs.sqlite3"
set +e
timeout 5 "$game" --data-dir "$dir/fifo" --dump-prefs > "$dir/dump" 2>"$dir/err"
rc=$?
set -e
[[ $rc -eq 1 ]] || fail "dump of a FIFO exited $rc"
grep -q "is not a regular file" "$dir/err" || fail "no message for a FIFO profile"

"$game" --data-dir "$dir/none/deeper" --dump-prefs > "$dir/dump" 2>"$dir/err" || fail "dump of a missing folder"
[[ ! -e "$dir/none" ]] || fail "--dump-prefs made a folder"
[[ "$(cat "$dir/dump")" == "{}" ]] || fail "a missing profile is not an empty object"

mkdir "$dir/bad"
head -c 8192 /dev/urandom > "$dir/bad/prefs.sqlite3"
set +e
"$game" --data-dir "$dir/bad" --dump-prefs > "$dir/dump" 2>"$dir/err"
rc=$?
set -e
[[ $rc -eq 1 ]] || fail "dump of a damaged profile exited $rc"
[[ $(ls "$dir/bad") == "prefs.sqlite3" ]] || fail "--dump-prefs moved or made files: $(ls "$dir/bad")"

chmod a-w "$dir/data/prefs.sqlite3" "$dir/data"
"$game" --data-dir "$dir/data" --dump-prefs > "$dir/dump" 2>"$dir/err" || fail "dump of a read-only profile"
grep -q '"QP_CarsOwned": "0,"' "$dir/dump" || fail "the read-only dump: $(cat "$dir/dump")"
echo "one owner: ok"
