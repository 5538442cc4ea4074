#!/usr/bin/env bash
# Runs the game binary the way a player's machine does and checks what it leaves behind.
#   blackbox.sh HEXPOP_BINARY FIXTURES_DIR ASSETS_DIR
set -u
hexpop=$1
fixtures=$2
assets=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# The player's own folder (SDL's, below XDG_DATA_HOME) is a guard that must stay empty.
export XDG_DATA_HOME="$work/player-guard"
pref() { grep -o "name=\"$2\" value=\"[^\"]*\"" "$1/prefs.xml" | sed 's/.*value="\(.*\)"/\1/'; }
# Width and height of a PNG, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }

# A folder holding only a legacy save: one headless run migrates it.
mkdir "$work/legacy" && cp "$fixtures/legacy/typical.gd" "$work/legacy/qx2.gd"
HEXPOP_DATA_DIR="$work/legacy" "$hexpop" --headless --frames 10 >/dev/null 2>&1 || fail "legacy run exited $?"
[ "$(pref "$work/legacy" firsttimeplay)" = 0 ] || fail "firsttimeplay is not 0 after the migration"
[ "$(pref "$work/legacy" scorelevel55)" = 3035 ] || fail "scorelevel55 was not migrated"
[ "$(pref "$work/legacy" ratelevel55)" = 2 ] || fail "ratelevel55 was not migrated"

# A broken legacy save: the game still starts, with first-run values and the error in the log.
mkdir "$work/broken" && head -c 100 "$fixtures/legacy/typical.gd" >"$work/broken/qx2.gd"
HEXPOP_DATA_DIR="$work/broken" "$hexpop" --headless --frames 10 >/dev/null 2>&1 || fail "broken-save run exited $?"
[ "$(pref "$work/broken" firsttimeplay)" = 0 ] || fail "firsttimeplay is not 0 after a broken save"
[ -z "$(pref "$work/broken" scorelevel55)" ] || [ "$(pref "$work/broken" scorelevel55)" = 0 ] || fail "a broken save left scores"
grep -qi "error" "$work/broken/hexpop.log" || fail "no error line in hexpop.log for a broken save"

# The sandbox renders headless to a PNG of the reference screen's size.
mkdir "$work/shot"
HEXPOP_DATA_DIR="$work/shot" "$hexpop" --sandbox --headless --frames 120 --screenshot "$work/shot/s.png" >/dev/null 2>&1 \
  || fail "sandbox screenshot run exited $?"
[ -f "$work/shot/s.png" ] && [ "$(png_size "$work/shot/s.png")" = 720x1280 ] || fail "the screenshot is not a 720x1280 PNG"

# Bad command lines are refused with status 2 and a message.
"$hexpop" --frames nope >/dev/null 2>"$work/err"; status=$?
[ $status -eq 2 ] && grep -q "frames" "$work/err" || fail "a bad --frames gave status $status"

# The simulator prints the same bytes for the same seed and shots, and refuses a broken level.
shots=0,12,-12,s,30,-30,0
"$hexpop" sim "$assets/Levels/Level2.xml" --seed 9 --shots $shots >"$work/sim1" 2>/dev/null || fail "sim exited $?"
"$hexpop" sim "$assets/Levels/Level2.xml" --seed 9 --shots $shots >"$work/sim2" 2>/dev/null
cmp -s "$work/sim1" "$work/sim2" || fail "two simulator runs differ"
grep -q '"final":true' "$work/sim1" || fail "the simulator printed no final line"
echo "<Level><Rows>-4</Rows></Level>" >"$work/broken.xml"
"$hexpop" sim "$work/broken.xml" --seed 1 --shots 0 >"$work/out" 2>"$work/err"; status=$?
[ $status -eq 2 ] && [ ! -s "$work/out" ] && [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "broken.xml" "$work/err" \
  || fail "a broken level gave status $status"

# The window (headless, with --seed and --shots) and the simulator play the same game: Level1's
# certificate wins both, and the window stores the score and stars the simulator ends with.
mkdir "$work/same"
cert=-75,-75,-66,-65.5,-73,-73.5
HEXPOP_DATA_DIR="$work/same" "$hexpop" --headless --level 1 --seed 1 --shots $cert --frames 3000 >/dev/null 2>&1 \
  || fail "the scripted window run exited $?"
"$hexpop" sim "$assets/Levels/Level1.xml" --seed 1 --shots $cert 2>/dev/null | tail -1 >"$work/same.final"
grep -q '"state":"Win"' "$work/same.final" || fail "the simulator did not win Level1 with its certificate"
grep -q "\"gameScore\":$(pref "$work/same" scorelevel1)," "$work/same.final" \
  || fail "the window stored score $(pref "$work/same" scorelevel1), the simulator ended with $(cat "$work/same.final")"
grep -q "\"stars\":$(pref "$work/same" ratelevel1)," "$work/same.final" || fail "the window and the simulator differ in stars"

# The console shows warnings and errors only; hexpop.log has the debug lines; --verbose shows them too.
mkdir "$work/quiet"
HEXPOP_DATA_DIR="$work/quiet" "$hexpop" --headless --frames 10 >/dev/null 2>"$work/quiet.err" || fail "quiet run exited $?"
grep -q "current level" "$work/quiet.err" && fail "a debug line reached the console"
grep -q "current level" "$work/quiet/hexpop.log" || fail "the debug line is not in hexpop.log"
HEXPOP_DATA_DIR="$work/quiet" "$hexpop" --headless --frames 10 --verbose >/dev/null 2>"$work/verbose.err"
grep -q "current level" "$work/verbose.err" || fail "--verbose did not show the debug lines"

# A folder in place of prefs.xml: the game still runs, and says why it cannot save.
mkdir -p "$work/blocked/prefs.xml/inside"
HEXPOP_DATA_DIR="$work/blocked" "$hexpop" --headless --frames 10 >/dev/null 2>"$work/blocked.err" \
  || fail "a blocked save made the run exit $?"
grep -q "cannot save" "$work/blocked.err" || fail "a blocked save was not reported on the console"

# The level batch: the same seed writes the same files; the output folder is made; a broken pattern
# is named and skipped; a write that fails ends with status 1.
mkdir -p "$work/gen/patterns"
for n in $(seq 21 40); do cp "$fixtures/patterns/Pattern$((21 + n % 3)).xml" "$work/gen/patterns/Pattern$n.xml"; done
cp "$fixtures/patterns/Pattern24.xml" "$work/gen/patterns/Pattern30.xml"
for run in a b; do
  HEXPOP_DATA_DIR="$work/gen" "$hexpop" gen-levels --patterns "$work/gen/patterns" --out "$work/gen/$run/levels" \
    --from 201 --to 300 --seed 4 >"$work/gen/$run.out" 2>"$work/gen/$run.err" || fail "gen-levels exited $?"
done
diff -r "$work/gen/a/levels" "$work/gen/b/levels" >/dev/null || fail "gen-levels with one seed wrote different files"
[ "$(ls "$work/gen/a/levels" | wc -l)" = 100 ] || fail "gen-levels did not write 100 levels"
grep -q "Pattern30.xml" "$work/gen/a.err" || fail "gen-levels did not name the broken pattern"
: >"$work/gen/file"
HEXPOP_DATA_DIR="$work/gen" "$hexpop" gen-levels --patterns "$work/gen/patterns" --out "$work/gen/file" \
  >/dev/null 2>"$work/gen/file.err"; status=$?
[ $status -eq 1 ] && grep -q "cannot create the output folder" "$work/gen/file.err" || fail "a failed write gave status $status"

[ -z "$(find "$work/player-guard" -type f 2>/dev/null)" ] || fail "a run wrote under the player's own folder"
[ $failures -eq 0 ] && echo "all checks passed"
