#!/usr/bin/env bash
# Bad input to the real executable: refused before anything is written, never read without end,
# and Ctrl-C or SIGTERM ends a long wait at once.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; [[ -f "$dir/err" ]] && cat "$dir/err"; exit 1; }

# expect_refused CODE ARGS...: exits with CODE within 10 s and leaves nothing behind, not even
# the data folder.
expect_refused() {
  local code=$1; shift
  rm -rf "$dir/data"
  set +e
  timeout 10 "$game" --headless --data-dir "$dir/data" "$@" 2>"$dir/err"
  local rc=$?
  set -e
  [[ $rc -eq $code ]] || fail "$* exited $rc, not $code"
  [[ ! -e "$dir/data" ]] || fail "$* made the data folder before refusing"
}

printf 'frames 1\n' > "$dir/ok.txt"
expect_refused 2 --race 50 --script "$dir/ok.txt"
expect_refused 1 --script "$dir/missing.txt"
grep -q "cannot read $dir/missing.txt" "$dir/err" || fail "no message for a missing script"
expect_refused 1 --script "$dir"
grep -q "is not a regular file" "$dir/err" || fail "no message for a folder as script"
expect_refused 1 --script /dev/zero
printf 'wait 3000\nwait soon\n' > "$dir/late.txt"
expect_refused 1 --script "$dir/late.txt"
grep -q '^script:2: wait takes seconds' "$dir/err" || fail "the second line was not checked first"
expect_refused 1 --script "$dir/ok.txt" --record-audio "$dir/no-such-folder/race.wav"
grep -q "no folder $dir/no-such-folder" "$dir/err" || fail "no message for a recording with no folder"

mkdir -p "$dir/fifo-data"
mkfifo "$dir/fifo-data/settings.toml"
set +e
timeout 10 "$game" --headless --data-dir "$dir/fifo-data" --script "$dir/ok.txt" 2>"$dir/err"
rc=$?
set -e
[[ $rc -eq 1 ]] || fail "a FIFO as settings.toml exited $rc"
grep -q "settings.toml is not a regular file" "$dir/err" || fail "no message for a FIFO as settings"

# SIGTERM and SIGINT during a long wait: a non-zero exit within a second, saying why.
printf 'wait 86400\n' > "$dir/long.txt"
for sig in TERM INT; do
  rm -rf "$dir/data"
  "$game" --headless --scene Track0 --data-dir "$dir/data" --script "$dir/long.txt" 2>"$dir/err" &
  pid=$!
  # The profile is opened after the signal handlers are in place: wait for it, then a little more.
  for _ in $(seq 200); do [[ -e "$dir/data/prefs.sqlite3" ]] && break; sleep 0.1; done
  sleep 0.3
  start=$(date +%s%N)
  kill -s "$sig" "$pid"
  set +e
  wait "$pid"
  rc=$?
  set -e
  took=$(( ($(date +%s%N) - start) / 1000000 ))
  [[ $rc -ne 0 ]] || fail "SIG$sig: exit 0"
  grep -q "interrupted" "$dir/err" || fail "SIG$sig: no 'interrupted' in the message"
  (( took < 1000 )) || fail "SIG$sig: took $took ms to stop"
done
echo "1 passed, 0 failed"
