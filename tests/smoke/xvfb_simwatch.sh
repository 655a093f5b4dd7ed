#!/usr/bin/env bash
# A simulator run watched by the real game in a window on a virtual display: quelbrin-sim records a short
# Modern game and a short Classic one as the game records a game, `quelbrin --watch` plays each through
# its frame loop, and the line it prints must end at the level and score the simulator's last line
# gave. A damaged recording is refused within a few seconds. Exits 77 (skipped) when the display tools
# are missing.
#
# usage: xvfb_simwatch.sh GAME_DIR SIM_TOOL
set -uo pipefail

game_dir=$1
sim_tool=$2
fail() {
  echo "FAIL: $*"
  [ -s "$work/game.log" ] && { echo "--- the game's output:"; tail -20 "$work/game.log"; }
  exit 1
}
# shellcheck source=tests/smoke/virtual_display.sh
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"

step "start"
copy_game
start_display

# Records a run, watches it and compares the ends: mode, then the simulator's arguments.
watch_run() {
  local mode=$1; shift
  local file="$work/$mode.replay"
  "$sim_tool" --mode "$mode" --level 1 --no-timing --record-game "$file" "$@" >"$work/sim.out" 2>&1
  [ -s "$file" ] || fail "the simulator wrote no recording: $(cat "$work/sim.out")"
  local last level score
  last=$(grep '^level=' "$work/sim.out" | tail -1)
  level=$(sed -n 's/^level=\([0-9]*\) .*/\1/p' <<<"$last")
  score=$(sed -n 's/.* score=\([0-9]*\) .*/\1/p' <<<"$last")
  step "simulated $mode: level $level score $score"
  SDL_AUDIODRIVER=dummy timeout 200 "$work/quelbrin" --windowed --watch "$file" >"$work/watch.out" 2>"$work/game.log"
  local code=$?
  [ "$code" -eq 0 ] || fail "watching the $mode run ended with $code: $(cat "$work/watch.out")"
  grep -q "^replay ended: mode=$mode level=$level score=$score " "$work/watch.out" ||
    fail "the watched $mode run ended otherwise: $(cat "$work/watch.out"), the simulator: $last"
  step "watched $mode: $(cat "$work/watch.out")"
}

watch_run modern --levels "$game_dir/Levels.dat" --count 100 --seed 2 --player idle
watch_run classic --count 100 --seed 7 --player human

# The Classic recording cut short: refused before anything plays, with exit status 3 and a reason.
step "damaged"
head -c 2000 "$work/classic.replay" >"$work/cut.replay"
started=$(date +%s)
SDL_AUDIODRIVER=dummy timeout 60 "$work/quelbrin" --windowed --watch "$work/cut.replay" >"$work/watch.out" 2>"$work/game.log"
code=$?
took=$(($(date +%s) - started))
[ "$code" -eq 3 ] || fail "a damaged recording ended with $code"
grep -q "cut short" "$work/game.log" || fail "no reason given for the damaged recording"
[ "$took" -le 10 ] || fail "the damaged recording took $took seconds to refuse"
step "refused in ${took}s: $(grep 'cut short' "$work/game.log" | head -1)"
echo "PASS"
