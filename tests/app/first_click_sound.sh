#!/usr/bin/env bash
# A fresh game on a screen and a sound server of its own: the sound player is loaded by a thread
# other than the one running the events, before any click, and the first click on the board is
# heard on the server's sink.
set -u
game=$1
watch=$2   # the preloaded library that notes who loads the sound player
for tool in Xvfb xdotool pulseaudio parec; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
. "$(dirname "$0")/sound_server.sh"
. "$(dirname "$0")/../children.sh"
pids=()
cleanup() {
  # The game first, while its screen and sound server are still there: a game whose display goes
  # first ends inside the X library's exit, with its sound thread still running.
  if [ -n "${pid:-}" ] && ours "$pid"; then
    kill "$pid" 2>/dev/null
    for _ in $(seq 200); do
      case $(ps -o stat= -p "$pid") in '' | Z*) break ;; esac
      sleep 0.1
    done
    signal_ours -KILL "$pid"
    wait "$pid" 2>/dev/null
  fi
  signal_ours -TERM "${pids[@]}"
  stop_sound_server
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$work/game.log" ] && cat "$work/game.log"; exit 1; }
# The machine may be busy with the rest of the suite: poll for each state, up to 30 s.

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
until_true test -s "$work/display" || fail "no X server"
export DISPLAY=":$(cat "$work/display")"
mkdir "$work/config"
export XDG_CONFIG_HOME="$work/config"
start_sound_server

# 16-bit mono: the file's size says how far the recording has got.
parec -d nul.monitor --format=s16le --rate=44100 --channels=1 --latency-msec=20 >"$work/heard.raw" 2>/dev/null &
pids+=($!)
recorded() { stat -c %s "$work/heard.raw"; }
writing() { [ "$(recorded)" -gt 44100 ]; }
until_true writing || fail "the recorder writes nothing"

# A sanitized build wants its runtime first; the watcher only passes calls on.
ZOLDAN_TEST_LOAD_LOG=$work/loads LD_PRELOAD=$watch ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 \
  "$game" >"$work/game.log" 2>&1 &
pid=$!
pids+=($pid)
window() { w=$(xdotool search --pid $pid --onlyvisible --name . 2>/dev/null | head -1); [ -n "$w" ]; }
until_true window || fail "no window"
loaded() { grep -q '^loaded ' "$work/loads" 2>/dev/null; }
until_true loaded || fail "the sound player was not loaded before the first click"
# Lines that failed are the loader's tries of other folders first.
read -r _ tid main _ < <(grep '^loaded ' "$work/loads")
[ "$tid" != "$main" ] || fail "the sound player was loaded by the thread that runs the events"

# The first click, on a cell in the middle of the 8 x 8 board; the first sound of this process.
eval "$(xdotool getwindowgeometry --shell "$w")"
from=$(recorded)
xdotool mousemove $((X + 87)) $((Y + 169)) click 1
# Heard: a stretch of the recording after the click holds a loud sample (a ding or the explosion).
loud() {
  python3 - "$work/heard.raw" "$from" <<'PY'
import array, sys
with open(sys.argv[1], 'rb') as f:
    f.seek(int(sys.argv[2]) // 2 * 2)
    data = f.read()
samples = array.array('h', data[:len(data) // 2 * 2])
sys.exit(0 if samples and max(abs(s) for s in samples) > 5000 else 1)
PY
}
until_true loud || fail "the first click was not heard"
[ "$(grep -c '^loaded ' "$work/loads")" = 1 ] || fail "the sound player was loaded more than once: $(cat "$work/loads")"
echo "ok: the sound player was loaded off the event thread ($tid, not $main) and the first click was heard"
