#!/usr/bin/env bash
# Starts the real game under Xvfb, changes the level, ends it one way, and looks for the level
# in the store: every way of ending must go through the window's normal unload. A signal that
# comes while a dialog is open closes the dialog, then the game, and stores what it would
# have stored; the congratulations keep the name typed so far.
set -u
game=$1
close_request=$2
frozen=$3
print_deal=$4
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
    echo "FAIL $how: ended=$ended status=$rc store: $(tr '\n' ' ' 2>/dev/null <"$config/zoldan.ini")"
    failed=$((failed + 1))
  fi
}

for how in menu-exit close-button close-request SIGTERM SIGINT SIGHUP; do try $how; done

# Waits for the game to end by itself after a signal; its status, or "running", goes to rc.
ended_status() {   # pid
  for _ in $(seq 300); do
    if ! kill -0 "$1" 2>/dev/null; then wait "$1"; rc=$?; return; fi
    sleep 0.1
  done
  kill -9 "$1"
  wait "$1" 2>/dev/null
  rc=running
}

windows_of() { xdotool search --all --pid "$1" --onlyvisible --name '' 2>/dev/null | wc -l; }
wait_windows() {   # pid count
  for _ in $(seq 300); do [ "$(windows_of "$1")" -ge "$2" ] && return 0; sleep 0.1; done
  return 1
}

# "Победители..." open over the game: one signal ends both and stores the level.
with_winners() {   # signal
  local how="winners-$1"
  local config="$work/$how"
  mkdir -p "$config"
  XDG_CONFIG_HOME="$config" "$game" >"$config/out" 2>&1 &
  local pid=$!
  local w
  w=$(window_of $pid)
  [ -n "$w" ] && open_menu $pid "$w" && xdotool key Down Down Down Return && wait_width "$w" $((16 * 16 + 30)) ||
    { echo "FAIL $how: the level did not change"; failed=$((failed + 1)); kill -9 $pid; return; }
  local base
  base=$(windows_of $pid)
  open_menu $pid "$w" && xdotool key Up Up Return && wait_windows $pid $((base + 1)) ||
    { echo "FAIL $how: no best-times dialog"; failed=$((failed + 1)); kill -9 $pid; return; }
  kill -s "$1" $pid
  local rc
  ended_status $pid
  if [ "$rc" = 0 ] && grep -q 'Rang=" 1"' "$config/zoldan.ini" 2>/dev/null; then
    passed=$((passed + 1))
  else
    echo "FAIL $how: status=$rc store: $(tr '\n' ' ' 2>/dev/null <"$config/zoldan.ini")"
    failed=$((failed + 1))
  fi
}
for s in SIGTERM SIGINT SIGHUP; do with_winners $s; done

# The congratulations open after a win on the board the frozen clock deals: one SIGTERM stores
# the best time with the name typed so far, or the name the box starts with.
mapfile -t deal < <("$print_deal" 8 8 10 45296.789)
with_congratulations() {   # what-to-type name-expected
  local how="congratulations-${1:-untouched}"
  local config="$work/$how"
  mkdir -p "$config"
  LD_PRELOAD=$frozen TZ=UTC XDG_CONFIG_HOME="$config" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$game" >"$config/out" 2>&1 &
  local pid=$!
  local w
  w=$(window_of $pid)
  [ -n "$w" ] || { echo "FAIL $how: no window"; failed=$((failed + 1)); kill -9 $pid; return; }
  sleep 0.5
  local base
  base=$(windows_of $pid)
  # The first arrow shows the cursor at the centre; then safe cells opened by Space until the
  # congratulations come, so that no key meant for the board reaches them.
  xdotool key Down
  local row=4 col=4 r c keys
  for r in $(seq 8); do
    for c in $(seq 8); do
      [ "${deal[$((r - 1))]:$((c - 1)):1}" = '*' ] && continue
      keys=()
      while [ $row -gt $r ]; do keys+=(Up); row=$((row - 1)); done
      while [ $row -lt $r ]; do keys+=(Down); row=$((row + 1)); done
      while [ $col -gt $c ]; do keys+=(Left); col=$((col - 1)); done
      while [ $col -lt $c ]; do keys+=(Right); col=$((col + 1)); done
      xdotool key --delay 20 "${keys[@]}" space
      sleep 0.1
      [ "$(windows_of $pid)" -gt "$base" ] && break 2
    done
  done
  wait_windows $pid $((base + 1)) ||
    { echo "FAIL $how: no congratulations"; failed=$((failed + 1)); kill -9 $pid; return; }
  sleep 0.3
  [ -n "$1" ] && xdotool type --delay 30 "$1"
  sleep 0.3
  kill -TERM $pid
  local rc
  ended_status $pid
  if [ "$rc" = 0 ] && grep -qx "Name0=$2" "$config/zoldan.ini" 2>/dev/null &&
    grep -Eq '^Time0=" ?[0-9]{1,2}"$' "$config/zoldan.ini"; then
    passed=$((passed + 1))
  else
    echo "FAIL $how: status=$rc store: $(tr '\n' ' ' 2>/dev/null <"$config/zoldan.ini")"
    failed=$((failed + 1))
  fi
}
with_congratulations Keys Keys
with_congratulations "" Неизвестен

# Without a display, or with one whose server is gone, the game says so in one line and exits
# with a status, not a core dump.
dead=$(for n in $(seq 900 999); do [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { echo ":$n"; break; }; done)
for display in unset "$dead"; do
  if [ $display = unset ]; then
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$game" 2>&1 >/dev/null)
  else
    out=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=$display "$game" 2>&1 >/dev/null)
  fi
  rc=$?
  if [ $rc = 1 ] && [ "$(grep -c . <<<"$out")" = 1 ] && grep -q 'no display' <<<"$out"; then
    passed=$((passed + 1))
  else
    echo "FAIL display $display: status $rc, said: $out"
    failed=$((failed + 1))
  fi
done
echo "$passed passed, $failed failed"
[ $failed = 0 ]
