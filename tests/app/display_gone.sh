#!/usr/bin/env bash
# The X server goes away while the game's sounds play: Qt's X plug-in ends the process with
# exit(1), and the exit handlers must not pull the multimedia library from under the sound
# thread. Before the sound thread was stopped there, about one round in four ended in SIGSEGV
# (under AddressSanitizer in a hang), so the test goes several rounds.
set -u
game=$1
rounds=${2:-20}
for tool in Xvfb xdotool pulseaudio; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
. "$(dirname "$0")/sound_server.sh"
. "$(dirname "$0")/../children.sh"
xpid="" pid=""
cleanup() {
  [ -n "$pid" ] && signal_ours -KILL "$pid"
  [ -n "$xpid" ] && signal_ours -KILL "$xpid"
  stop_sound_server
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$work/game.log" ] && cat "$work/game.log"; exit 1; }

mkdir "$work/config"
export XDG_CONFIG_HOME="$work/config"
start_sound_server

for round in $(seq "$rounds"); do
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
  xpid=$!
  until_true test -s "$work/display" || fail "no X server"
  export DISPLAY=":$(cat "$work/display")"
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 "$game" >"$work/game.log" 2>&1 &
  pid=$!
  window() { w=$(xdotool search --all --pid $pid --onlyvisible --name . 2>/dev/null | head -1); [ -n "$w" ]; }
  until_true window || fail "round $round: no window"
  eval "$(xdotool getwindowgeometry --shell "$w")"
  sleep 0.3
  # Dings and an explosion in flight, some still opening their streams, as the display goes.
  for i in 1 2 3 4 5 6; do xdotool mousemove $((X + 20 + i * 15)) $((Y + 169 + i % 2 * 16)) click 1; done
  sleep 0.00$((round % 4 * 3))
  kill -9 "$xpid"
  wait "$xpid" 2>/dev/null
  xpid=""
  # The game should end at once; a crash report that hangs counts as a failure too.
  for _ in $(seq 400); do
    case $(ps -o stat= -p "$pid") in '' | Z*) break ;; esac
    sleep 0.05
  done
  case $(ps -o stat= -p "$pid") in '' | Z*) ;; *) fail "round $round: the game did not end within 20 s of its display" ;; esac
  wait "$pid"
  rc=$?
  pid=""
  [ "$rc" = 1 ] || fail "round $round: the game ended with status $rc, not 1"
  grep -q "X11 connection broke" "$work/game.log" || fail "round $round: not the X plug-in's end"
done
echo "PASS: $rounds rounds, each ended with status 1"
