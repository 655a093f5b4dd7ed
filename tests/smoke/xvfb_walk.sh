#!/usr/bin/env bash
# The player's first evening against the real game in a window on a virtual display: a new player
# "Ada" starts a Modern game, leaves it with Escape, ends and saves it from the options, and quits.
# The settings file is checked afterwards. Exits 77 (skipped) when the display tools are missing.
#
# usage: xvfb_walk.sh GAME_DIR SETTINGS_TOOL
set -uo pipefail

game_dir=$1
settings_tool=$2
last_step="none"
step() { last_step=$*; echo "$(date +%T) $*"; }
skip() { echo "SKIP: $*"; exit 77; }
fail() {
  echo "FAIL: $*"
  [ -f "$work/DebugLog.txt" ] && tail -20 "$work/DebugLog.txt"
  [ -s "$work/game.log" ] && { echo "--- the game's output:"; tail -60 "$work/game.log"; }
  exit 1
}

command -v Xvfb >/dev/null || skip "Xvfb is not installed"
command -v xdotool >/dev/null || skip "xdotool is not installed"
[ -x "$game_dir/quelbrin" ] || skip "no game in $game_dir"
[ -f "$game_dir/Levels.dat" ] && [ -d "$game_dir/Images" ] || skip "no game data in $game_dir"

step "start"
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  local code=$?
  [ "$code" -ne 0 ] && [ "$code" -ne 77 ] && echo "ended with code $code after: $last_step"
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A copy of the game with a fresh settings file: windowed, with volumes that must survive.
cp -r "$game_dir/quelbrin" "$game_dir/Images" "$game_dir/Levels.dat" "$work/"
[ -d "$game_dir/Sounds" ] && cp -r "$game_dir/Sounds" "$work/"
settings() { "$settings_tool" --file "$work/Quelbrin.Dat" "$@"; }
settings set Options Windowed True >/dev/null || fail "cannot write the settings file"
settings set Options VolMusic -1200 >/dev/null
settings set Options VolEffects -2300 >/dev/null

step "settings file ready"
# Our own display: Xvfb writes its number to the descriptor it is given once it is ready.
mkfifo "$work/display"
exec {fd}<>"$work/display"
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
read -r -t 60 display <&"$fd" || true
[ -n "$display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$display"
step "display :$display"

SDL_AUDIODRIVER=dummy "$work/quelbrin" >"$work/game.log" 2>&1 &
game_pid=$!

# Waits up to $1 tenths of a second for a command to succeed.
wait_for() {
  local tenths=$1; shift
  for _ in $(seq 1 "$tenths"); do
    "$@" >/dev/null 2>&1 && return 0
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
stored_is() { [ "$(settings get "$1" "$2" 2>/dev/null)" = "$3" ]; }
stored() { settings get "$1" "$2" >/dev/null 2>&1; }

window=""
for _ in $(seq 1 300); do
  window=$(xdotool search --name '^Quelbrin$' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended at start-up: $(cat "$work/game.log")"
  sleep 0.1
done
[ -n "$window" ] || fail "no game window"
step "window $window"
# The main menu, once loading is over, puts the pointer on the centre of its first button.
pointer_on() {  # scene x, y
  local X Y MX MY
  eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null | grep -E '^(X|Y)=')"
  eval "$(xdotool getmouselocation --shell 2>/dev/null | grep -E '^(X|Y)=' | sed 's/^/M/')"
  [ "${MX:-}" = $((X + $1)) ] && [ "${MY:-}" = $((Y + $2)) ]
}
wait_for 600 pointer_on 320 120 || fail "the main menu did not open"
sleep 0.5
xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true

click() {  # scene coordinates: the window's client area is the 640 x 480 scene
  last_step="click at $1, $2"
  xdotool mousemove --window "$window" "$1" "$2" sleep 0.2 click 1 sleep 0.5
}

click 320 120                                   # main menu: Play
wait_for 100 stored_is Players Guest Guest || fail "the players screen did not open"
wait_for 100 pointer_on 392 293 || fail "the players screen did not open"
click 251 293                                   # new player
sleep 1
xdotool type --delay 100 Ada
sleep 0.5
click 332 255                                   # OK
wait_for 100 stored_is Players Ada Ada || fail "Ada was not added"
sleep 1
click 392 293                                   # OK: Ada is marked; the level choice opens
wait_for 100 pointer_on 390 283 || fail "the level choice did not open"
sleep 0.5
click 390 283                                   # Start
sleep 1.5
click 317 300                                   # get ready
sleep 2                                         # play a little
xdotool key --window "$window" Escape 2>/dev/null; xdotool key Escape
sleep 1.5
click 320 257                                   # options: main menu
wait_for 100 pointer_on 284 252 || fail "no question on leaving the game"
sleep 0.5
click 284 252                                   # "End current game?" Yes
sleep 1
click 284 252                                   # "Would you like to save the game in progress?" Yes
wait_for 100 stored Ada SavedGameLevel || fail "the game was not saved"
wait_for 100 pointer_on 320 120 || fail "the main menu did not come back"
sleep 0.5
click 319 290                                   # Exit
for _ in $(seq 1 200); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end on Exit"
wait "$game_pid"; code=$?
game_pid=""
[ "$code" -eq 0 ] || fail "the game ended with code $code"

stored_is Players Ada Ada || fail "Ada is not listed"
stored_is Options PlayerIndex 2 || fail "Ada is not the chosen player"
stored_is Ada SavedGameLevel 1 || fail "saved level: $(settings get Ada SavedGameLevel)"
stored_is Ada SavedGameScore 0 || fail "saved score: $(settings get Ada SavedGameScore)"
stored_is Options VolMusic -1200 || fail "music volume changed"
stored_is Options VolEffects -2300 || fail "effects volume changed"
echo "The walk through the menus passed"
