#!/usr/bin/env bash
# The keyboard alone against the real game in a window on a virtual display: from the main menu through
# the players screen and the level choice to a level in play with Enter and Space only (no pointer
# event is sent at all), then the paddles following held arrow keys, measured on screenshots of the
# window. Then in full screen the paddles following a pointer moved by absolute positions. Exits 77
# (skipped) when the display tools are missing.
#
# The level played is the walks' own: one harmless bomb that falls slowly far from the paddles, so that
# however slowly a loaded machine runs the walk, no bomb takes a paddle while it reads them.
#
# usage: xvfb_keys.sh GAME_DIR SETTINGS_TOOL LEVELS_TOOL [keys-only]
# keys-only leaves out the full-screen pointer part: the sanitized game runs slowly enough that the
# pointer's moves race with the captured mouse's own recentring, which says nothing about the game.
set -uo pipefail

game_dir=$1
settings_tool=$2
levels_tool=$3
keys_only=${4:-}
fail() {
  echo "FAIL: $*"
  if [ -n "${game_pid:-}" ] && ! kill -0 "$game_pid" 2>/dev/null; then
    wait "$game_pid" 2>/dev/null
    echo "the game had ended (exit status $?)"
  fi
  # The last picture read is kept beside the tests' other pictures, to be looked at.
  if [ -s "${work:-}/scene.png" ] && mkdir -p "$game_dir/../test-output/smoke" 2>/dev/null; then
    cp "$work/scene.png" "$game_dir/../test-output/smoke/keys-walk-failed.png" &&
      echo "the last picture read: $game_dir/../test-output/smoke/keys-walk-failed.png"
  fi
  [ -s "$work/game.log" ] && { echo "--- the game's output:"; tail -40 "$work/game.log"; }
  exit 1
}
# shellcheck source=tests/smoke/virtual_display.sh
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
command -v import >/dev/null && command -v convert >/dev/null || skip "ImageMagick is not installed"

step "start"
copy_game
mkdir -p "$work/levels"
for n in $(seq 1 53); do
  sed -e "s/^LevelNumber = 1/LevelNumber = $n/" -e 's/^VelocityYMin = 8/VelocityYMin = 0.1/' \
      -e 's/^VelocityYMax = 8/VelocityYMax = 0.1/' "$(dirname "${BASH_SOURCE[0]}")/walk_level.toml" \
      >"$work/levels/level$(printf %02d "$n").toml"
done
"$levels_tool" compile "$work/levels" -o "$work/Levels.dat" >/dev/null || fail "the walk's levels do not compile"
"$settings_tool" --file "$work/Quelbrin.Dat" set Options Windowed True >/dev/null || fail "cannot write the settings file"
start_display
start_game
find_window

key() { last_step="key $*"; xdotool key --window "$window" "$@"; }

# The paddle stack's left edge in scene x, read from a picture of the scene ($1) drawn $2 screen pixels
# per scene pixel from its corner at $3,$4. Each paddle's row (scene rows 352, 373 and 394, 16 high)
# is averaged down to four lines of its blue light and thresholded; bright runs with gaps of a pixel or
# two between them are joined, and the first joined run as wide as a paddle (64 scene pixels) is the
# stack. The paddles glow blue-white; the city's lit windows behind them are orange and fall below the
# threshold (read by brightness alone they joined the paddle's run wherever the stack stood in front
# of a lit block, and no row could be read there). A bomb or an explosion is narrower, or widens the run
# it touches so that the row is not read; a row whose paddle was lost has none, and the next row answers.
stack_x() {
  local pic=$1 s=$2 ox=$3 oy=$4 top geo x
  for top in 352 373 394; do
    geo=$(awk -v s="$s" -v ox="$ox" -v oy="$oy" -v t="$top" \
      'BEGIN { printf "%dx%d+%d+%d", 604 * s, 16 * s, ox + 15 * s, oy + t * s }')
    x=$(convert "$pic" -crop "$geo" +repage -channel B -separate +channel -scale "${geo%%x*}x4!" -threshold 35% \
          -scale "${geo%%x*}x1!" txt:- 2>/dev/null |
        awk -F'[,:]' -v s="$s" '
          function close_run() { if (!done && run && end - start + 1 >= 58 * s && end - start + 1 <= 70 * s) {
                                   printf "%d\n", start / s + 15; done = 1; exit } run = 0 }
          NR == 1 || /gray\(0\)/ { next }
          { if (run && $1 - end > 2 * s + 1) close_run()
            if (!run) { start = $1; run = 1 }
            end = $1 }
          END { close_run() }')
    [ -n "$x" ] && { echo "$x"; return 0; }
  done
  return 1
}
# The stack in one picture of the window, or of the full screen (the scene fills the 1024 x 768 screen
# at 1.6 screen pixels per scene pixel); fails when no row reads cleanly.
paddle_x_once() {
  if [ "${1:-}" = screen ]; then
    import -window root "$work/scene.png" 2>/dev/null && stack_x "$work/scene.png" 1.6 0 0
  else
    import -window "$window" "$work/scene.png" 2>/dev/null && stack_x "$work/scene.png" 1 0 0
  fi
}
# The same, the picture taken again for a few seconds until a row reads cleanly.
paddle_x() {
  local x
  for _ in $(seq 1 20); do
    x=$(paddle_x_once "$@") && { echo "$x"; return 0; }
    sleep 0.1
  done
  return 1
}

wait_for 600 pointer_on 320 120 || fail "the main menu did not open"
sleep 0.5
key Return                                        # Play (focused where the menu rests the pointer)
wait_for 100 pointer_on 392 293 || fail "the players screen did not open"
sleep 0.5
key Return                                        # OK: the Guest plays
wait_for 100 pointer_on 390 283 || fail "the level choice did not open"
sleep 0.5
key Return                                        # Start
wait_for 100 paddle_x_once || fail "the level did not get ready"
sleep 0.5
key space                                         # get ready: the level starts
sleep 0.5

x0=$(paddle_x) || fail "no paddles on the screen"
step "paddles at $x0"
xdotool keydown --window "$window" Right; sleep 0.4; xdotool keyup --window "$window" Right
sleep 0.3
x1=$(paddle_x)
step "after Right held: $x1"
[ "$x1" -gt $((x0 + 60)) ] || fail "the paddles did not follow Right ($x0 -> $x1)"
xdotool keydown --window "$window" Left; sleep 0.4; xdotool keyup --window "$window" Left
sleep 0.3
x2=$(paddle_x)
step "after Left held: $x2"
[ "$x2" -lt $((x1 - 60)) ] || fail "the paddles did not follow Left ($x1 -> $x2)"
echo "The keyboard walk passed"
if [ "$keys_only" = keys-only ]; then
  echo "The full-screen pointer part is left out for this build (keys-only)"
  exit 0
fi

# ---- Full screen, the pointer moved by absolute positions --------------------------------------------
# With "Options"/"AbsolutePointer" = True the captured mouse follows the system pointer's moves, as
# `xdotool mousemove` makes them (a tablet, a virtual machine or a remote desktop moves it the same way).
kill "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; game_pid=""
"$settings_tool" --file "$work/Quelbrin.Dat" set Options Windowed False >/dev/null
"$settings_tool" --file "$work/Quelbrin.Dat" set Options AbsolutePointer True >/dev/null
step "full screen"
start_game
find_window
sleep 8                                           # loading
key Return; sleep 1.5; key Return; sleep 1.5; key Return
wait_for 100 paddle_x_once screen || fail "the level did not get ready in full screen"
sleep 0.5
key space; sleep 0.5
xdotool mousemove 400 400; sleep 0.3
a0=$(paddle_x screen) || fail "no paddles on the screen"
step "paddles at $a0"
# A pointer that stays where it is moves nothing, however often its place is reported.
for _ in 1 2 3 4 5; do xdotool mousemove 400 400; sleep 0.05; done
sleep 0.3
a1=$(paddle_x screen)
step "after the same place again: $a1"
[ "${a1:-0}" -ge $((a0 - 3)) ] && [ "${a1:-0}" -le $((a0 + 3)) ] || fail "the paddles moved with a pointer that stayed ($a0 -> $a1)"
# The paddles go as far as the pointer went: 160 screen pixels are 100 scene pixels.
for x in 370 330 290 240; do xdotool mousemove "$x" 400; sleep 0.05; done
sleep 0.3
a2=$(paddle_x screen)
step "after the pointer went 100 scene pixels left: $a2"
[ "${a2:-0}" -ge $((a1 - 108)) ] && [ "${a2:-0}" -le $((a1 - 92)) ] || fail "the paddles did not follow the pointer left by its move ($a1 -> $a2)"
for x in 300 400 500 560; do xdotool mousemove "$x" 400; sleep 0.05; done
sleep 0.3
a3=$(paddle_x screen)
step "after the pointer went 200 scene pixels right: $a3"
[ "${a3:-0}" -ge $((a2 + 192)) ] && [ "${a3:-0}" -le $((a2 + 208)) ] || fail "the paddles did not follow the pointer right by its move ($a2 -> $a3)"
echo "The absolute pointer passed"
