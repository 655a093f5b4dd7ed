# What both walks against the real game share, sourced by them: a copy of the game in a scratch
# folder, a virtual display of its own, the game's window, and waits on what the game shows.
# The walk defines `fail` (it may print more of what went wrong) before sourcing this.

last_step="none"
step() { last_step=$*; echo "$(date +%T) $*"; }
skip() { echo "SKIP: $*"; exit 77; }

command -v Xvfb >/dev/null || skip "Xvfb is not installed"
command -v xdotool >/dev/null || skip "xdotool is not installed"
[ -x "$game_dir/quelbrin" ] || skip "no game in $game_dir"
[ -f "$game_dir/Levels.dat" ] && [ -d "$game_dir/Images" ] || skip "no game data in $game_dir"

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

# The game, its pictures, sounds and levels, copied so that its settings file is the walk's own.
copy_game() {
  cp -r "$game_dir/quelbrin" "$game_dir/Images" "$game_dir/Levels.dat" "$work/"
  [ -d "$game_dir/Sounds" ] && cp -r "$game_dir/Sounds" "$work/"
  return 0
}

# Our own display: Xvfb writes its number to the descriptor it is given once it is ready.
start_display() {
  mkfifo "$work/display"
  exec {fd}<>"$work/display"
  Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local display=""
  read -r -t 60 display <&"$fd" || true
  [ -n "$display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$display"
  step "display :$display"
}

start_game() {
  SDL_AUDIODRIVER=dummy "$work/quelbrin" >"$work/game.log" 2>&1 &
  game_pid=$!
}

window=""
find_window() {
  window=""
  for _ in $(seq 1 300); do
    window=$(xdotool search --name '^Quelbrin$' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended at start-up: $(cat "$work/game.log")"
    sleep 0.1
  done
  [ -n "$window" ] || fail "no game window"
  step "window $window"
}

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

# Where the game itself puts the pointer (each screen rests it on its main button), in scene x, y.
pointer_on() {
  local X Y MX MY
  eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null | grep -E '^(X|Y)=')"
  eval "$(xdotool getmouselocation --shell 2>/dev/null | grep -E '^(X|Y)=' | sed 's/^/M/')"
  [ "${MX:-}" = $((X + $1)) ] && [ "${MY:-}" = $((Y + $2)) ]
}
