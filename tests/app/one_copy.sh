#!/usr/bin/env bash
# One running copy per data folder: a window started while another process holds the folder's lock
# says the game is already running and leaves without saving; a holder that crashed leaves nothing
# stuck; headless runs take no lock.
#   one_copy.sh HEXPOP_BINARY
set -u
hexpop=$1
work=$(mktemp -d)
holder=
trap '[ -n "$holder" ] && kill -9 "$holder" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
data="$work/data"
# The player's own folder (SDL's, below XDG_DATA_HOME) is a guard that must stay empty.
export XDG_DATA_HOME="$work/player-guard"
mkdir "$data"

# A live holder: one process keeps an flock on the lock file, as a running game does. It waits
# for the lock rather than giving up, because the probe below holds it for a moment while it looks.
(exec 9>"$data/hexpop.lock" && flock 9 && exec sleep 120) &
holder=$!
# A loaded machine may take a while to start the holder: give it up to 30 s.
for _ in $(seq 600); do flock -n "$data/hexpop.lock" true || break; sleep 0.05; done
flock -n "$data/hexpop.lock" true && fail "the holder did not take the lock"

HEXPOP_DATA_DIR="$data" "$hexpop" --frames 5 >"$work/out" 2>"$work/err"; status=$?
[ $status -ne 0 ] || fail "a second window exited 0"
grep -q "already running" "$work/err" && grep -q "$data" "$work/err" \
  || fail "a second window did not say the game is running on $data: $(cat "$work/err")"
[ ! -e "$data/prefs.xml" ] || fail "a second window saved the player's data"

HEXPOP_DATA_DIR="$data" "$hexpop" --headless --frames 5 >/dev/null 2>&1 || fail "a headless run beside the window exited $?"

# The holder crashes: the system drops its lock, and the next window starts.
kill -9 "$holder"
wait "$holder" 2>/dev/null
holder=
HEXPOP_DATA_DIR="$data" "$hexpop" --frames 5 >"$work/out" 2>"$work/err" \
  || fail "a window after a crashed holder exited $?: $(cat "$work/err")"

[ -z "$(find "$work/player-guard" -type f 2>/dev/null)" ] || fail "a run wrote under the player's own folder"
[ $failures -eq 0 ] && echo "all checks passed"
