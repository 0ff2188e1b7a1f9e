#!/usr/bin/env bash
# Plays the real game with keys alone under Xvfb, on the board the frozen time of day deals:
# the cursor shows and moves without leaving marks, Space opens a number, M (also as the soft
# sign of the Russian layout) and Shift+Space flag mines, a mine loses, after which the board
# keys do nothing, and opening every safe cell wins, with the record's two dialogs.
set -u
game=$1 frozen=$2 print_deal=$3 art=$4
work=$(mktemp -d)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../game_screen.sh"
start_screen
pid=
trap '[ -n "$pid" ] && signal_ours -KILL $pid; signal_ours -TERM $xvfb; rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL $*"; failed=$((failed + 1)); }

# 8 x 8 with 10 mines, the first level; the frozen moment is 45296.789 s after midnight, UTC.
mapfile -t deal < <("$print_deal" 8 8 10 45296.789)
mkdir -p "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
LD_PRELOAD=$frozen TZ=UTC XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$game" >"$work/out" 2>&1 &
pid=$!

w=$(window_of $pid)
[ -n "$w" ] || { echo "FAIL no window"; cat "$work/out"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$w")"
# The board sits 12 pixels inside the client area's left and bottom edges, under the frame.
left=$((X + 15)) top=$((Y + HEIGHT - 15 - 8 * 16))

shot() { import -window root "$work/$1.png"; }
cell_of() {   # shot row col out
  convert "$work/$1.png" -crop 16x16+$((left + ($3 - 1) * 16))+$((top + ($2 - 1) * 16)) +repage "$work/$4.png"
}
frame_of() {   # frame out
  convert "$art/cells.bmp" -crop 16x16+0+$(($1 * 16)) +repage "$work/$2.png"
}
same() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" = 0 ]; }
# Waits up to 10 s for a cell to equal (or, with "not", to differ from) a picture.
expect_cell() {   # what row col picture [not]
  local what=$1 r=$2 c=$3 ref=$4 want=${5:-}
  for _ in $(seq 50); do
    shot now
    cell_of now "$r" "$c" got
    if same got "$ref"; then [ -z "$want" ] && return 0; else [ -n "$want" ] && return 0; fi
    sleep 0.2
  done
  fail "$what (cell $r,$c)"
}

# The cursor walks from where it is to a cell with single arrow steps.
row=0 col=0
go() {   # row col
  local keys=()
  while [ $row -gt "$1" ]; do keys+=(Up); row=$((row - 1)); done
  while [ $row -lt "$1" ]; do keys+=(Down); row=$((row + 1)); done
  while [ $col -gt "$2" ]; do keys+=(Left); col=$((col - 1)); done
  while [ $col -lt "$2" ]; do keys+=(Right); col=$((col + 1)); done
  [ ${#keys[@]} -gt 0 ] && xdotool key --delay 20 "${keys[@]}"
}
value() { echo "${deal[$(($1 - 1))]:$(($2 - 1)):1}"; }

frame_of 1 flag
frame_of 5 mine
frame_of 0 covered

# The cursor: first seen at the centre, moved on without a trace, stopped at every edge.
shot before
for rc in "4 4" "4 5" "1 1" "1 8" "8 8" "8 1"; do cell_of before $rc "before-${rc/ /-}"; done
xdotool key Down
row=4 col=4
expect_cell "the first arrow shows the cursor at the centre" 4 4 before-4-4 not
go 4 5
expect_cell "the cursor left no mark where it was" 4 4 before-4-4
expect_cell "the cursor moved right" 4 5 before-4-5 not
xdotool key --delay 20 Home Prior Left Up
row=1 col=1
expect_cell "Home and Page Up go to the corner, and no further" 1 1 before-1-1 not
expect_cell "no wrap to the row's end" 1 8 before-1-8
xdotool key --delay 20 End Next Right Down KP_Left
row=8 col=7
expect_cell "End, Page Down and the number pad's left arrow" 8 7 before-1-1 not
expect_cell "no wrap past the far corner" 8 8 before-8-8
expect_cell "no wrap to the first column" 8 1 before-8-1

# Space taps open a number, alone; the cursor then moves off and the number shows clean.
go 2 1
xdotool key space
go 2 2
frame_of $((15 - $(value 2 1))) number
expect_cell "Space opened the number" 2 1 number
expect_cell "the empty corner beside it stays covered" 1 1 covered

# Marks: M, the same key under the Russian layout, and Shift+Space.
go 1 6
xdotool key m
go 2 6
expect_cell "M flags the mine" 1 6 flag
setxkbmap ru
go 1 7
xdotool key Cyrillic_softsign
go 2 7
setxkbmap us
expect_cell "the M key flags under the Russian layout" 1 7 flag
go 3 1
xdotool key shift+space
go 3 2
expect_cell "Shift+Space flags the mine" 3 1 flag

# A loss on the next board (F2; the frozen clock deals the same one), then the keys are inert.
xdotool key F2
expect_cell "F2 starts a new game" 1 6 covered
xdotool key Down
row=4 col=4
go 4 2
xdotool key space
expect_cell "the loss shows the other mines" 1 6 mine
shot lost
xdotool key --delay 20 Right space m Home Prior
# The game takes its input in order: once the menu clicked after those keys has opened and
# closed again, they have been handled, and the board must be as the loss left it.
convert "$work/lost.png" -crop 128x128+$left+$top +repage "$work/lost-board.png"
board_as_lost() {
  shot after
  convert "$work/after.png" -crop 128x128+$left+$top +repage "$work/after-board.png"
  same lost-board after-board
}
if open_menu $pid "$w"; then
  # A click beside it closes the menu without leaving the menu bar the keyboard, as Esc would.
  xdotool mousemove 1000 700 click 1
  wait_windows $pid 1 || fail "a click beside the menu did not close it"
  poll 10 board_as_lost || fail "board keys changed the board after the loss"
else
  fail "the menu did not open after the loss"
fi

# The win: safe cells opened by key, the last of them bringing the congratulations, then the
# name and the best times.
xdotool key F2
expect_cell "F2 after the loss starts a new game" 1 6 covered
if win_by_keys $pid "$print_deal"; then
  xdotool type --delay 30 Keys
  xdotool key Return
  wait_dialog $pid "Лучшее время" || fail "no best-times dialog"
  xdotool key Return
  dialog_gone $pid "Лучшее время" || fail "the best-times dialog stayed open"
else
  fail "no congratulations after opening every safe cell"
fi
expect_cell "the win flags every mine" 1 6 flag
kill -TERM $pid
ended $pid || fail "the game did not end on SIGTERM"
pid=
grep -q 'Name0=.*Keys' "$work/config/zoldan.ini" 2>/dev/null || fail "the record's name: $(tr '\n' ' ' <"$work/config/zoldan.ini" 2>/dev/null)"
grep -Eq 'Time0=" ?[0-9]{1,2}"' "$work/config/zoldan.ini" 2>/dev/null || fail "the record's time"

[ $failed = 0 ] && echo "keyboard play: all checks passed"
[ $failed = 0 ]
