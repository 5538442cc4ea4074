#!/usr/bin/env bash
# Runs the game in a window as a player would: with no display it says so and stops; on a still
# screen it steps on but draws almost nothing; with no sound device it plays silently.
#   window_run.sh HEXPOP_BINARY ASSETS_DIR
set -u
hexpop=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# No display, with X11 asked for and with SDL left to look for one: a message and a failure status,
# never a game running where nobody can see it.
for driver in x11 ""; do
  mkdir -p "$work/nodisplay$driver"
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER="$driver" HEXPOP_DATA_DIR="$work/nodisplay$driver" \
    HEXPOP_ASSETS="$assets" timeout 60 "$hexpop" --frames 600 >/dev/null 2>"$work/err"
  status=$?
  [ $status -ne 0 ] && [ $status -ne 124 ] || fail "no display (driver '${driver:-any}') gave status $status"
  grep -q "no display" "$work/err" || fail "no display (driver '${driver:-any}'): no message, stderr was: $(cat "$work/err")"
done

# Four seconds from start-up: the splash, the loading bar filling (a few tenths of a second of
# frames), then the level map, which stands still once shown: every step runs, and after the
# loading bar next to nothing is drawn. (SDL's dummy video driver is a window with no display
# behind it.)
mkdir -p "$work/still"
SDL_VIDEODRIVER=dummy HEXPOP_DATA_DIR="$work/still" HEXPOP_ASSETS="$assets" timeout 60 \
  "$hexpop" --frames 480 --stats >"$work/stats" 2>/dev/null || fail "the windowed run exited $?"
grep -q "^stats: steps 480," "$work/stats" || fail "the run did not report 480 steps: $(cat "$work/stats")"
frames=$(sed -n 's/^stats: frames drawn \([0-9]*\),.*/\1/p' "$work/stats")
[ -n "$frames" ] && [ "$frames" -ge 1 ] && [ "$frames" -le 40 ] ||
  fail "start-up and a still map drew ${frames:-no} frames in 480 steps: $(cat "$work/stats")"
median=$(sed -n 's/^stats: frames drawn per second over [0-9]* s: median \([0-9]*\),.*/\1/p' "$work/stats")
[ -n "$median" ] && [ "$median" -le 2 ] ||
  fail "a still map drew ${median:-no} frames in a typical second: $(cat "$work/stats")"
grep -q "renderer: software" "$work/still/hexpop.log" || fail "the log does not name the renderer"

# No sound device: the game plays on, silently, and says so once.
mkdir -p "$work/silent"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=no_such_device HEXPOP_DATA_DIR="$work/silent" HEXPOP_ASSETS="$assets" \
  timeout 60 "$hexpop" --frames 60 >/dev/null 2>&1 || fail "the run without a sound device exited $?"
silent=$(grep -c "playing silently" "$work/silent/hexpop.log")
[ "$silent" -eq 1 ] || fail "the log says $silent times that the game plays silently"

[ $failures -eq 0 ] && echo "window runs: all checks passed"
exit $failures
