#!/usr/bin/env bash
# Starts the game binary the way a new player does: from another folder, from an install in a
# scratch prefix (also after moving the prefix), with HEXPOP_ASSETS, and with the assets missing.
#   start_anywhere.sh HEXPOP_BINARY BUILD_DIR ASSETS_DIR
set -u
hexpop=$1
build=$2
assets=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
unset HEXPOP_ASSETS
# The player's own folder (SDL's, below XDG_DATA_HOME) is a guard that must stay empty.
export XDG_DATA_HOME="$work/player-guard"
mkdir "$work/elsewhere"

# plays_level NAME BINARY EXPECTED_ASSETS: level 1, headless, started from $work/elsewhere; the log
# names the assets folder it used and the level started.
plays_level() {
  local data="$work/data-$1"
  mkdir "$data"
  (cd "$work/elsewhere" && HEXPOP_DATA_DIR="$data" "$2" --headless --level 1 --frames 60 >"$data/out" 2>&1) \
    || fail "$1: exited $?: $(cat "$data/out")"
  grep -qx "assets from $3" "$data/hexpop.log" || fail "$1: the log does not say it used $3"
  ! grep -q "cannot start" "$data/hexpop.log" "$data/out" || fail "$1: the level did not start"
}

plays_level build "$hexpop" "$build/assets"

# The install rules give the standard layout, and the installed binary finds its own copy.
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || fail "install exited $?"
[ -x "$work/prefix/bin/hexpop" ] || fail "no bin/hexpop in the prefix"
[ -f "$work/prefix/share/hexpop/assets/Levels/Level1.xml" ] || fail "no share/hexpop/assets/Levels in the prefix"
plays_level installed "$work/prefix/bin/hexpop" "$work/prefix/share/hexpop/assets"
mv "$work/prefix" "$work/moved"
plays_level moved "$work/moved/bin/hexpop" "$work/moved/share/hexpop/assets"

# HEXPOP_ASSETS still decides.
cp -r "$assets" "$work/custom"
HEXPOP_ASSETS="$work/custom" plays_level override "$hexpop" "$work/custom"

# No assets anywhere: one clear line naming where it looked, not a level error, nothing saved.
mkdir -p "$work/lone/bin" "$work/lone-data"
cp "$hexpop" "$work/lone/bin/hexpop"
(cd "$work/elsewhere" && HEXPOP_DATA_DIR="$work/lone-data" "$work/lone/bin/hexpop" --headless --frames 10 \
  >"$work/lone.out" 2>"$work/lone.err"); status=$?
[ $status -ne 0 ] || fail "missing assets exited 0"
[ "$(wc -l <"$work/lone.err")" -eq 1 ] || fail "missing assets said more than one line: $(cat "$work/lone.err")"
grep -q "$work/lone/bin/assets" "$work/lone.err" && grep -q "$work/lone/share/hexpop/assets" "$work/lone.err" \
  || fail "the message does not name where it looked: $(cat "$work/lone.err")"
! grep -qi "cannot start\|cannot be played" "$work/lone.err" || fail "missing assets read as a level error: $(cat "$work/lone.err")"
[ ! -e "$work/lone-data/prefs.xml" ] || fail "a run without assets saved progress"

HEXPOP_ASSETS="$work/nowhere" HEXPOP_DATA_DIR="$work/lone-data" "$hexpop" --headless --frames 10 \
  >/dev/null 2>"$work/env.err"; status=$?
[ $status -ne 0 ] && grep -q "HEXPOP_ASSETS is $work/nowhere" "$work/env.err" \
  || fail "a wrong HEXPOP_ASSETS gave status $status: $(cat "$work/env.err")"

[ -z "$(find "$work/player-guard" -type f 2>/dev/null)" ] || fail "a run wrote under the player's own folder"
[ $failures -eq 0 ] && echo "all checks passed"
