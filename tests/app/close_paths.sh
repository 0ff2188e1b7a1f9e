#!/usr/bin/env bash
# Starts the real game under Xvfb, changes the level, ends it one way, and looks for the level
# in the store: every way of ending must go through the window's normal unload.
set -u
game=$1
close_request=$2
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
passed=0 failed=0

# The machine may be busy with the rest of the suite: wait for what we need, up to 30 s each.
window_of() {
  for _ in $(seq 300); do
    w=$(xdotool search --all --pid "$1" --onlyvisible --name . 2>/dev/null | head -1)
    [ -n "$w" ] && { echo "$w"; return; }
    sleep 0.1
  done
}

# Clicks the menu title and waits until its popup is on the screen.
open_menu() {   # pid window
  eval "$(xdotool getwindowgeometry --shell "$2")"
  for _ in $(seq 3); do
    xdotool mousemove $((X + 20)) $((Y + 31)) click 1
    for _ in $(seq 100); do
      [ "$(xdotool search --all --pid "$1" --onlyvisible --name '' 2>/dev/null | wc -l)" -ge 2 ] && return 0
      sleep 0.1
    done
  done
  return 1
}

wait_width() {   # window width
  for _ in $(seq 300); do
    eval "$(xdotool getwindowgeometry --shell "$1")"
    [ "$WIDTH" = "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

try() {
  local how=$1
  local config="$work/$how"
  mkdir -p "$config"
  XDG_CONFIG_HOME="$config" "$game" >"$config/out" 2>&1 &
  local pid=$!
  local w
  w=$(window_of $pid)
  if [ -z "$w" ]; then echo "FAIL $how: no window"; failed=$((failed + 1)); kill -9 $pid; return; fi
  # Menu "Игра", then the second level item: the window grows to 16 columns.
  if ! open_menu $pid "$w"; then echo "FAIL $how: the menu did not open"; failed=$((failed + 1)); kill -9 $pid; return; fi
  xdotool key Down Down Down Return
  if ! wait_width "$w" $((16 * 16 + 30)); then echo "FAIL $how: the level did not change"; failed=$((failed + 1)); kill -9 $pid; return; fi
  eval "$(xdotool getwindowgeometry --shell "$w")"
  case $how in
    menu-exit) open_menu $pid "$w" && xdotool key Up Return ;;
    close-button) xdotool mousemove $((X + WIDTH - 13)) $((Y + 12)) click 1 ;;
    close-request) "$close_request" "$w" ;;
    SIGTERM|SIGINT|SIGHUP) kill -s "$how" $pid ;;
  esac
  local ended=no
  for _ in $(seq 300); do kill -0 $pid 2>/dev/null || { ended=yes; break; }; sleep 0.1; done
  [ $ended = yes ] || { kill -9 $pid; }
  wait $pid
  local rc=$?
  if [ $ended = yes ] && [ $rc = 0 ] && grep -q 'Rang=" 1"' "$config/zoldan.ini" 2>/dev/null; then
    passed=$((passed + 1))
  else
    echo "FAIL $how: ended=$ended status=$rc store: $(tr '\n' ' ' <"$config/zoldan.ini" 2>/dev/null)"
    failed=$((failed + 1))
  fi
}

for how in menu-exit close-button close-request SIGTERM SIGINT SIGHUP; do try $how; done

# Without a display the game says so in one line and exits with a status, not a core dump.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$game" 2>&1 >/dev/null)
rc=$?
if [ $rc = 1 ] && [ "$(grep -c . <<<"$out")" = 1 ] && grep -q 'no display' <<<"$out"; then
  passed=$((passed + 1))
else
  echo "FAIL no display: status $rc, said: $out"
  failed=$((failed + 1))
fi
echo "$passed passed, $failed failed"
[ $failed = 0 ]
