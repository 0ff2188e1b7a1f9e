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
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../game_screen.sh"
start_screen
trap 'signal_ours -TERM $xvfb; rm -rf "$work"' EXIT
passed=0 failed=0

wait_width() {   # window width
  width_is() { eval "$(xdotool getwindowgeometry --shell "$1")" && [ "$WIDTH" = "$2" ]; }
  poll 30 width_is "$@"
}

# The game ends by itself, with status 0, and the store holds the level it changed to.
level_kept() {   # pid how config
  local rc
  ended "$1"
  if [ "$rc" = 0 ] && grep -q 'Rang=" 1"' "$3/zoldan.ini" 2>/dev/null; then
    passed=$((passed + 1))
  else
    echo "FAIL $2: status=$rc store: $(tr '\n' ' ' 2>/dev/null <"$3/zoldan.ini")"
    failed=$((failed + 1))
  fi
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
  level_kept $pid "$how" "$config"
}

for how in menu-exit close-button close-request SIGTERM SIGINT SIGHUP; do try $how; done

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
  open_menu $pid "$w" && xdotool key Up Up Return && wait_dialog $pid "Лучшее время" ||
    { echo "FAIL $how: no best-times dialog"; failed=$((failed + 1)); kill -9 $pid; return; }
  kill -s "$1" $pid
  level_kept $pid "$how" "$config"
}
for s in SIGTERM SIGINT SIGHUP; do with_winners $s; done

# The congratulations open after a win on the board the frozen clock deals: one SIGTERM stores
# the best time with the name typed so far, or the name the box starts with.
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
  win_by_keys $pid "$print_deal" ||
    { echo "FAIL $how: no congratulations"; failed=$((failed + 1)); kill -9 $pid; return; }
  if [ -n "$1" ] && ! type_into $pid "Примите поздравления!" "$1"; then
    echo "FAIL $how: the typed name never showed"; failed=$((failed + 1)); kill -9 $pid; return
  fi
  kill -TERM $pid
  local rc
  ended $pid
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

# The display goes away under the game, as when the X server ends with the session: the X
# plug-in ends the process at once with status 1 and no unload, and the level the player chose
# is in the store already. On a server of its own, which this test then kills.
display_gone() {
  local how=display-gone config="$work/display-gone" screen=$DISPLAY server=$xvfb
  mkdir -p "$config"
  rm -f "$work/display"
  start_screen
  XDG_CONFIG_HOME="$config" "$game" >"$config/out" 2>&1 &
  local pid=$! changed=1
  local w
  w=$(window_of $pid)
  [ -n "$w" ] && open_menu $pid "$w" && xdotool key Down Down Down Return && wait_width "$w" $((16 * 16 + 30)) || changed=
  kill -9 $xvfb 2>/dev/null
  wait $xvfb 2>/dev/null
  xvfb=$server DISPLAY=$screen
  if [ -z "$changed" ]; then
    echo "FAIL $how: the level did not change"; failed=$((failed + 1)); kill -9 $pid; wait $pid; return
  fi
  local rc
  ended $pid
  if [ "$rc" = 1 ] && grep -q 'Rang=" 1"' "$config/zoldan.ini" 2>/dev/null; then
    passed=$((passed + 1))
  else
    echo "FAIL $how: status=$rc store: $(tr '\n' ' ' 2>/dev/null <"$config/zoldan.ini")"
    failed=$((failed + 1))
  fi
}
display_gone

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
