#!/usr/bin/env bash
# The game at a device pixel ratio of 2 must be the 1x game with every pixel doubled: pictures,
# frames and caption alike (only the menu bar's text is drawn by the font at its own size).
set -u
game=$1
work=$(mktemp -d)
[ -n "${KEEP:-}" ] && echo "keeping $work"
# The servers and games start inside command substitutions, so their ids come back through files.
# The games end first, while their screens are still there, then the servers.
cleanup() {
  local games
  games=$(cat "$work/games" 2>/dev/null)
  if [ -n "$games" ]; then
    kill $games 2>/dev/null
    for _ in $(seq 200); do kill -0 $games 2>/dev/null || break; sleep 0.1; done
    kill -9 $games 2>/dev/null
  fi
  kill $(cat "$work/servers" 2>/dev/null) 2>/dev/null
  [ -n "${KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

start_display() {   # size -> prints the display
  Xvfb -displayfd 3 -screen 0 "$1" -noreset 3>"$work/d$2" >/dev/null 2>&1 &
  echo $! >>"$work/servers"   # from inside a command substitution: the trap reads the file
  for _ in $(seq 300); do [ -s "$work/d$2" ] && break; sleep 0.1; done
  echo ":$(cat "$work/d$2")"
}

shoot() {   # display scale out -> window geometry "X Y W H"
  local display=$1 scale=$2 out=$3
  mkdir -p "$work/config$scale"
  DISPLAY=$display QT_SCALE_FACTOR=$scale XDG_CONFIG_HOME="$work/config$scale" "$game" >/dev/null 2>&1 &
  local pid=$!
  echo $pid >>"$work/games"
  local w=""
  for _ in $(seq 300); do   # the rest of the suite may keep the machine busy
    w=$(DISPLAY=$display xdotool search --all --pid $pid --onlyvisible --name . 2>/dev/null | head -1)
    [ -n "$w" ] && break
    sleep 0.1
  done
  [ -n "$w" ] || { echo "no window at scale $scale" >&2; return 1; }
  eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$w")"
  # Until two shots in a row agree: the window has finished drawing.
  local previous="$work/previous$scale.png"
  for _ in $(seq 40); do
    sleep 0.25
    DISPLAY=$display import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
    [ -f "$previous" ] && [ "$(compare -metric AE "$out" "$previous" null: 2>&1)" = 0 ] && break
    cp "$out" "$previous"
  done
  echo "$WIDTH $HEIGHT"
}

one=$(start_display 1024x768x24 1)
two=$(start_display 2048x1536x24 2)
read -r w1 h1 < <(shoot "$one" 1 "$work/one.png") || exit 1
read -r w2 h2 < <(shoot "$two" 2 "$work/two.png") || exit 1
if [ "$w2" != $((2 * w1)) ] || [ "$h2" != $((2 * h1)) ]; then
  echo "FAIL: 2x window is ${w2}x${h2}, the 1x one ${w1}x${h1}"
  echo "0 passed, 1 failed"
  exit 1
fi
convert "$work/one.png" -scale 200% "$work/doubled.png"
fails=0
compare_band() {   # name x0 y0 width height (1x pixels)
  local diff
  local crop="$((2 * $4))x$((2 * $5))+$((2 * $2))+$((2 * $3))"
  convert "$work/doubled.png" -crop "$crop" +repage "$work/a-$1.png"
  convert "$work/two.png" -crop "$crop" +repage "$work/b-$1.png"
  diff=$(compare -metric AE "$work/a-$1.png" "$work/b-$1.png" null: 2>&1)
  if [ "$diff" != 0 ]; then echo "FAIL: $1 differs in $diff pixels"; fails=$((fails + 1)); fi
}
# The frame, the caption bar's icon and buttons (its text may render finer), and the client
# area of the first board (67 + 16 x 8 rows) with the frame below it.
compare_band frame-top 0 0 "$w1" 3
compare_band icon 0 0 24 22
compare_band buttons $((w1 - 60)) 0 60 22
compare_band board 0 $((h1 - 3 - 195)) "$w1" 198
if [ $fails = 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; exit 1; fi
