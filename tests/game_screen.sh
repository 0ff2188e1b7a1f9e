# Sourced by the tests that play the real game on an X server of their own through xdotool.
# Every wait polls for the state it needs with a deadline of seconds: a loaded machine only
# makes it longer. Needs $work, a folder of the test's own.
. "$(dirname "${BASH_SOURCE[0]}")/children.sh"

# Runs the command until it succeeds, ten times a second, for up to the seconds given.
poll() {   # seconds command...
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}

# The server picks a free display itself. Without -noreset it would reset whenever its last
# client left, and a game connecting just then would find no display. Without -r it would repeat
# a key whose release comes later than its repeat delay, as it may on a loaded machine, and the
# game would take an arrow or Space twice.
start_screen() {   # sets DISPLAY, and xvfb to the server's pid
  Xvfb -r -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  poll 60 test -s "$work/display" || { echo "FAIL no X server"; exit 1; }
  export DISPLAY=":$(cat "$work/display")"
}

# Without --all a search by pid finds any visible named window, not only that game's.
windows_of() { xdotool search --all --pid "$1" --onlyvisible --name '' 2>/dev/null | wc -l; }
windows_are() { [ "$(windows_of "$1")" -eq "$2" ]; }
windows_over() { [ "$(windows_of "$1")" -gt "$2" ]; }
wait_windows() { poll 30 windows_are "$@"; }   # pid count: exactly that many
named_window() {   # pid title-pattern
  xdotool search --all --pid "$1" --onlyvisible --name "$2" 2>/dev/null | head -1
}
has_keyboard() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# The game's main window, once it is shown and has the keyboard; nothing when it never came.
window_of() {   # pid
  local w=
  shown() { w=$(named_window "$1" .); [ -n "$w" ] && has_keyboard "$w"; }
  poll 30 shown "$1" && echo "$w"
}

# A dialog of the game's by its caption, once it is shown and has the keyboard.
wait_dialog() {   # pid caption
  local w=
  up() { w=$(named_window "$1" "^$2\$"); [ -n "$w" ] && has_keyboard "$w"; }
  poll 30 up "$1" "$2"
}
no_dialog() { [ -z "$(named_window "$1" "^$2\$")" ]; }
dialog_gone() { poll 30 no_dialog "$@"; }   # pid caption

# Types into a dialog and waits until what it shows has changed and holds still: the keys have
# then been taken in, also by a game about to be sent a signal.
type_into() {   # pid caption text
  local w
  w=$(named_window "$1" "^$2\$")
  import -window "$w" "$work/typed-before.ppm"
  xdotool type --delay 0 "$3"
  taken_in() {
    import -window "$w" "$work/typed.ppm" && ! cmp -s "$work/typed.ppm" "$work/typed-before.ppm" &&
      sleep 0.2 && import -window "$w" "$work/typed-again.ppm" && cmp -s "$work/typed.ppm" "$work/typed-again.ppm"
  }
  poll 30 taken_in
}

# Clicks the menu title and waits until its popup is on the screen.
open_menu() {   # pid window
  local before
  before=$(windows_of "$1")
  eval "$(xdotool getwindowgeometry --shell "$2")"
  xdotool mousemove $((X + 20)) $((Y + 31)) click 1
  poll 10 windows_over "$1" "$before"
}

gone() { ! kill -0 "$1" 2>/dev/null; }
# Waits for the game to end by itself; its status, or "running" once killed, goes to rc.
ended() {   # pid
  if poll 30 gone "$1"; then
    wait "$1"
    rc=$?
    return 0
  fi
  kill -9 "$1" 2>/dev/null
  wait "$1" 2>/dev/null
  rc=running
  return 1
}

# On the board the frozen clock deals (the game started with LD_PRELOAD=$frozen, TZ=UTC): the
# first arrow shows the cursor at the centre, then the safe cells print_deal names are opened
# by Space, the last of them winning; waits for the congratulations.
win_by_keys() {   # pid print_deal
  local opens open row=4 col=4 r c keys=(Down)
  mapfile -t opens < <("$2" 8 8 10 45296.789 wins)
  for open in "${opens[@]}"; do
    read -r r c <<<"$open"
    while [ $row -gt "$r" ]; do keys+=(Up); row=$((row - 1)); done
    while [ $row -lt "$r" ]; do keys+=(Down); row=$((row + 1)); done
    while [ $col -gt "$c" ]; do keys+=(Left); col=$((col - 1)); done
    while [ $col -lt "$c" ]; do keys+=(Right); col=$((col + 1)); done
    keys+=(space)
  done
  xdotool key --delay 20 "${keys[@]}"
  wait_dialog "$1" "Примите поздравления!"
}

# The screen as it is now, kept past the test's end: its folder goes, what shows a fault stays.
keep_screen() {   # name
  local kept
  kept=$(mktemp -d "/tmp/zoldan-screen-failed.XXXXXX")
  import -window root "$kept/$1.png" 2>/dev/null
  echo "  the screen is in $kept/$1.png"
}
