# Shared by the desktop tests: a private X server, the game on it, and what a player sees of it,
# read from the X server itself. Every wait is for a condition, up to 30 s.
set -u
work=$(mktemp -d)
pids=()
. "$(dirname "${BASH_SOURCE[0]}")/../children.sh"
cleanup() {
  [ -n "${game_pid:-}" ] && ours "$game_pid" && kill -9 "$game_pid" 2>/dev/null
  for p in "${pids[@]}"; do ours "$p" && { kill -- "-$p" 2>/dev/null || kill "$p" 2>/dev/null; }; done
  [ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
passed=0 failed=0
pass() { passed=$((passed + 1)); }
fail() { echo "FAIL $*"; failed=$((failed + 1)); }
finish() { echo "$passed passed, $failed failed"; [ $failed = 0 ]; }

# Waits until the command succeeds, checking ten times a second.
wait_for() {   # seconds command...
  local tries=$(($1 * 10)); shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}

start_xvfb() {   # size
  setsid Xvfb -r -displayfd 3 -screen 0 "$1" -noreset 3>"$work/display" >/dev/null 2>&1 </dev/null &
  pids+=($!)
  wait_for 30 test -s "$work/display" || { echo "no X server"; exit 1; }
  export DISPLAY=":$(cat "$work/display")"
}

wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

start_game() {   # [env assignments...]
  mkdir -p "$work/config"
  XDG_CONFIG_HOME="$work/config" setsid env "$@" "$game" >"$work/game.log" 2>&1 </dev/null &
  game_pid=$!
  win=""
  wait_for 30 find_window || return 1
}
find_window() { win=$(xdotool search --all --pid "$game_pid" --onlyvisible --name 'Зольдан' 2>/dev/null | head -1); [ -n "$win" ]; }

# Where the window really is and how big: X Y W H, from the X server's own coordinates.
geometry() {
  xwininfo -id "$win" 2>/dev/null | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /^  Width/{w=$2} /^  Height/{h=$2} END{print x, y, w, h}'
}
read_geometry() { read -r X Y W H < <(geometry); }
at() { read_geometry; [ "$X $Y" = "$1 $2" ]; }
sized() { read_geometry; [ "$W" = "$1" ]; }
centred() {   # screen width height
  read_geometry
  [ "$X" = $(($1 / 2 - W / 2)) ] && [ "$Y" = $(($2 / 2 - H / 2)) ]
}

# A popup menu of the game: a window of its own that no window manager frames.
popup=""
find_popup() {
  popup=""
  for w in $(xdotool search --all --pid "$game_pid" --onlyvisible 2>/dev/null); do
    [ "$w" != "$win" ] && xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && { popup=$w; return 0; }
  done
  return 1
}
no_popup() { ! find_popup; }
popup_geometry() { xwininfo -id "$popup" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}'; }
# The menu opens right under its title "Игра", at the menu bar's left end.
popup_under_title() {   # what
  read_geometry
  local px py
  read -r px py < <(popup_geometry)
  if [ $((px - X)) -ge 3 ] && [ $((px - X)) -le 12 ] && [ $((py - Y)) -ge 40 ] && [ $((py - Y)) -le 43 ]; then pass
  else fail "$1: the menu opened at $px,$py, the window is at $X,$Y"; fi
}
close_popup() { xdotool key Escape Escape; wait_for 30 no_popup; }

# Presses on the caption bar at (dx, dy) from the window's corner, moves by (mx, my) in steps
# with the button held, waits until the window follows, and lets go.
drag_caption() {   # mx my
  read_geometry
  local x0=$X y0=$Y sx=$((X + 60)) sy=$((Y + 10))
  pressed_at=$(date +%s%N)
  xdotool mousemove $sx $sy mousedown 1
  for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove $((sx + $1 * step / 10)) $((sy + $2 * step / 10))
    sleep 0.02
  done
  wait_for 30 at $((x0 + $1)) $((y0 + $2))
  local followed=$?
  xdotool mouseup 1
  return $followed
}

# Where the painted close button is: the last run of face-grey pixels on the caption's middle
# row, left of the 3-pixel frame.
close_button_x() {
  import -window "$win" "$work/window.png"
  convert "$work/window.png" -crop "${W}x1+0+12" +repage txt:- |
    awk -F'[,: ]+' '/#C0C0C0/ {x=$1} END{print x}'
}
