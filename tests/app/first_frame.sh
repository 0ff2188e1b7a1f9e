#!/usr/bin/env bash
# The real game's first frame under Xvfb, pixel for pixel against the recorded pictures: the
# smallest and the widest preset board, active and inactive, and a level change there and back.
#
#   first_frame.sh GAME PICTURES [--record]
#
# --record writes the pictures instead of comparing with them.
set -u
game=$1
pictures=$2
record=${3:-}
work=$(mktemp -d)
Xvfb -r -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
pids=()
. "$(dirname "$0")/../children.sh"
trap 'signal_ours -TERM "${pids[@]}" $xvfb; [ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
unset DBUS_SESSION_BUS_ADDRESS
root=$(xwininfo -root | awk '/Window id/ { print $4 }')
passed=0 failed=0

window_of() {   # pid
  for _ in $(seq 300); do
    w=$(xdotool search --all --pid "$1" --onlyvisible --name . 2>/dev/null | head -1)
    [ -n "$w" ] && { echo "$w"; return; }
    sleep 0.1
  done
}

# Until two shots in a row agree: the window has finished drawing.
shoot() {   # window out [width]
  local previous="$work/previous.png" X Y WIDTH HEIGHT
  rm -f "$previous"
  xdotool mousemove 0 0
  for _ in $(seq 120); do
    sleep 0.25
    WIDTH=
    eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)"
    [ -z "$WIDTH" ] && continue
    [ -n "${3:-}" ] && [ "$WIDTH" != "$3" ] && continue
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$2"
    [ -f "$previous" ] && [ "$(compare -metric AE "$2" "$previous" null: 2>&1)" = 0 ] && return 0
    cp "$2" "$previous"
  done
  return 1
}

check() {   # name shot
  if [ "$record" = --record ]; then
    cp "$2" "$pictures/$1.png"
    echo "recorded $1"
    return
  fi
  local diff
  diff=$(compare -metric AE "$pictures/$1.png" "$2" "$work/diff-$1.png" 2>&1)
  if [ "$diff" = 0 ]; then
    passed=$((passed + 1))
  else
    echo "FAIL $1: $diff pixels differ"
    # The test's folder goes at its end; what shows the fault stays.
    local kept
    kept=$(mktemp -d /tmp/zoldan-first-frame-failed.XXXXXX)
    cp "$2" "$work/diff-$1.png" "$kept/" 2>/dev/null
    cp "$pictures/$1.png" "$kept/expected-$1.png"
    echo "  the shot, the expected picture and their difference are in $kept"
    failed=$((failed + 1))
  fi
}

start() {   # name [level] -> sets pid and win
  local config="$work/config-$1"
  mkdir -p "$config"
  if [ -n "${2:-}" ]; then
    printf '[Settings]\nSizeX=" 30"\nSizeY=" 16"\nKolMines=" 99"\nRang=" %s"\n' "$2" >"$config/zoldan.ini"
  fi
  XDG_CONFIG_HOME="$config" "$game" >"$config/out" 2>&1 &
  pid=$!
  pids+=($pid)
  win=$(window_of $pid)
}

# Clicks the menu title and waits until its popup is on the screen.
open_menu() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$win")"
  for _ in $(seq 3); do
    xdotool mousemove $((X + 20)) $((Y + 31)) click 1
    for _ in $(seq 100); do
      [ "$(xdotool search --all --pid "$pid" --onlyvisible --name '' 2>/dev/null | wc -l)" -ge 2 ] && return 0
      sleep 0.1
    done
  done
  return 1
}

first_frames() {   # board level
  start "$1" "$2"
  if [ -z "$win" ]; then echo "FAIL $1: no window"; failed=$((failed + 1)); return; fi
  shoot "$win" "$work/$1-active.png" && check "$1-active" "$work/$1-active.png"
  xdotool windowfocus "$root"
  shoot "$win" "$work/$1-inactive.png" && check "$1-inactive" "$work/$1-inactive.png"
  kill $pid
  wait $pid 2>/dev/null
}

first_frames 8x8 ""
first_frames 30x16 2

# A level change, there and back. (Its caption ends two columns earlier than after the
# activation at start: a size change repaints the frame over the ramp's last columns.)
start change ""
if [ -z "$win" ]; then
  echo "FAIL change: no window"; failed=$((failed + 1))
else
  shoot "$win" "$work/change-0.png"
  if open_menu; then
    xdotool key Down Down Down Down Return
    shoot "$win" "$work/change-1.png" 510 && check change-30x16 "$work/change-1.png"
    open_menu && xdotool key Down Down Return
    shoot "$win" "$work/change-2.png" 158 && check change-8x8 "$work/change-2.png"
  else
    echo "FAIL change: the menu did not open"; failed=$((failed + 1))
  fi
fi
[ "$record" = --record ] && exit 0
echo "$passed passed, $failed failed"
[ $failed = 0 ] && [ $passed = 6 ]
