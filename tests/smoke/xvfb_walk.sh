#!/usr/bin/env bash
# The player's first evening against the real game in a window on a virtual display: a new player
# "Ada" starts a Modern game, leaves it with Escape, ends and saves it from the options, and quits.
# The settings file is checked afterwards. Then the window's close box, as a window manager sends it
# (a WM_DELETE_WINDOW message), on two levels made for the walk: at the level-complete box it asks
# the save question once and ends on its answer; at the play-again question it ends the question and
# the game. On the way the window is checked for the game's icon. Exits 77 (skipped) when the display
# tools are missing.
#
# usage: xvfb_walk.sh GAME_DIR SETTINGS_TOOL LEVELS_TOOL
set -uo pipefail

game_dir=$1
settings_tool=$2
levels_tool=$3
fail() {
  echo "FAIL: $*"
  [ -f "$work/DebugLog.txt" ] && tail -20 "$work/DebugLog.txt"
  [ -s "$work/game.log" ] && { echo "--- the game's output:"; tail -60 "$work/game.log"; }
  exit 1
}
# shellcheck source=tests/smoke/virtual_display.sh
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
/usr/bin/python3 -c "import Xlib" 2>/dev/null || skip "python3-xlib is not installed"

step "start"

# A copy of the game with a fresh settings file: windowed, with volumes that must survive.
copy_game
settings() { "$settings_tool" --file "$work/Quelbrin.Dat" "$@"; }
settings set Options Windowed True >/dev/null || fail "cannot write the settings file"
settings set Options VolMusic -1200 >/dev/null
settings set Options VolEffects -2300 >/dev/null

step "settings file ready"
start_display
start_game

stored_is() { [ "$(settings get "$1" "$2" 2>/dev/null)" = "$3" ]; }
stored() { settings get "$1" "$2" >/dev/null 2>&1; }

find_window
# The main menu, once loading is over, puts the pointer on the centre of its first button.
main_menu_opens() {
  wait_for 600 pointer_on 320 120 || fail "the main menu did not open"
  sleep 0.5
  xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true
}
main_menu_opens

# Task bars and window lists show the game's icon: the window carries it (_NET_WM_ICON, width and
# height first, then the pixels), at the size of the game's Images/Icon.png.
icon_size=$(/usr/bin/python3 - "$window" <<'EOF_PY'
import sys
from Xlib import X, display
d = display.Display()
w = d.create_resource_object('window', int(sys.argv[1]))
p = w.get_full_property(d.intern_atom('_NET_WM_ICON'), X.AnyPropertyType)
print('%dx%d' % (p.value[0], p.value[1]) if p and len(p.value) > 2 else 'none')
EOF_PY
)
[ "$icon_size" = "64x64" ] || fail "the window's icon (_NET_WM_ICON) is $icon_size, not the game's 64x64"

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

# ---- The close box ----------------------------------------------------------------------------------
# What a window manager sends when the close box is clicked: the WM_DELETE_WINDOW message.
close_box() {
  last_step="close box"
  /usr/bin/python3 - "$window" <<'EOF_PY' || fail "the close message could not be sent"
import sys
from Xlib import X, display, protocol
d = display.Display()
w = d.create_resource_object('window', int(sys.argv[1]))
protocols, delete = d.intern_atom('WM_PROTOCOLS'), d.intern_atom('WM_DELETE_WINDOW')
w.send_event(protocol.event.ClientMessage(window=w, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0])),
             event_mask=X.NoEventMask)
d.flush()
EOF_PY
}
ended_within() {  # tenths of a second; the exit code of the game must be 0
  for _ in $(seq 1 "$1"); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && return 1
  wait "$game_pid"; local code=$?
  game_pid=""
  [ "$code" -eq 0 ] || fail "the game ended with code $code"
}
pointer_y_on() {  # scene y: where the game puts the cursor back when the level ends
  local Y MY
  eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null | grep -E '^Y=')"
  eval "$(xdotool getmouselocation --shell 2>/dev/null | grep -E '^Y=' | sed 's/^/M/')"
  [ "${MY:-}" = $((Y + $1)) ]
}

# Two levels: on the first a harmless bomb falls far from the paddles (waiting wins it), on the second
# three red bombs do (waiting loses the game).
step "the walk's own levels"
mkdir -p "$work/levels"
cp "$(dirname "${BASH_SOURCE[0]}")/walk_level.toml" "$work/levels/level01.toml"
sed -e 's/^LevelNumber = 1/LevelNumber = 2/' -e 's/"Let it fall"/"Too far"/' -e 's/^Color = 1/Color = 0/' \
    -e 's/^Number = 1/Number = 3/' -e 's/^Active = false/Active = true/' \
    "$work/levels/level01.toml" >"$work/levels/level02.toml"
# The rest of the campaign's numbers as copies of level 2, never reached: a file that lacks levels is
# told at the main menu as damaged.
for n in $(seq 3 53); do
  sed -e "s/^LevelNumber = 2/LevelNumber = $n/" "$work/levels/level02.toml" >"$work/levels/level$(printf %02d "$n").toml"
done
"$levels_tool" compile "$work/levels" -o "$work/Levels.dat" >/dev/null || fail "the walk's levels do not compile"
settings delete Ada SavedGameLevel >/dev/null
settings delete Ada SavedGameScore >/dev/null

step "close at the level-complete box"
start_game
find_window
main_menu_opens
click 320 120                                   # main menu: Play
wait_for 100 pointer_on 392 293 || fail "the players screen did not open"
sleep 0.5
click 392 293                                   # OK: Ada, without a saved game: the level choice
wait_for 100 pointer_on 390 283 || fail "the level choice did not open"
sleep 0.5
click 390 283                                   # Start: level 1
sleep 1.5
click 317 300                                   # get ready
wait_for 300 pointer_y_on 216 || fail "the level did not end"
sleep 1
close_box
wait_for 100 pointer_on 284 252 || fail "no save question on closing"
sleep 0.5
click 284 252                                   # "Would you like to save the game in progress?" Yes
ended_within 50 || fail "the game did not end on the answer (another question?)"
stored_is Ada SavedGameLevel 2 || fail "saved level: $(settings get Ada SavedGameLevel)"

step "close at the play-again question"
start_game
find_window
main_menu_opens
click 320 120                                   # main menu: Play
wait_for 100 pointer_on 392 293 || fail "the players screen did not open"
sleep 0.5
click 392 293                                   # OK: Ada's saved game is offered
wait_for 100 pointer_on 234 252 || fail "no resume question"
sleep 0.5
click 234 252                                   # "Resume Saved Game?" Yes: level 2
sleep 1.5
click 317 300                                   # get ready
wait_for 300 pointer_on 284 252 || fail "no play-again question"
sleep 1
close_box
ended_within 50 || fail "the game did not end on the close at the play-again question"
stored_is Ada SavedGameLevel 2 || fail "saved level: $(settings get Ada SavedGameLevel)"
echo "The close box walk passed"
