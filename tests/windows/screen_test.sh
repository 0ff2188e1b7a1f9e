#!/usr/bin/env bash
# The Windows game under Wine on a virtual screen, in a fresh prefix, beside the Linux build:
# the painted caption active and inactive, the client area of a new 8 x 8 and 30 x 16 board
# pixel for pixel, the menu and the field size dialog, a loss and a win with a typed Cyrillic
# name, the store it writes at exit, and the two sounds on a null sink.
set -u
exe=$1          # zoldan.exe
linux=$2        # the Linux build's zoldan, for what the screen must show
cells=$3        # the cell strip, to read the board off the screen
here=$(cd "$(dirname "$0")" && pwd)
tools=$(cd "$here/../../tools/wine" && pwd)
screen() { python3 "$here/screen.py" "$@"; }
. "$here/../children.sh"

work=$(mktemp -d)
pids=()
cleanup() {
  signal_ours -TERM "${pids[@]}"
  [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null
  [ -n "${XDG_RUNTIME_DIR:-}" ] && pulseaudio --kill >/dev/null 2>&1
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# A screen of our own and a sound server of our own with a sink nobody hears. Without -noreset
# the server would drop the layouts below whenever its last client left.
Xvfb -r -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
# The Russian layout beside the US one before Wine starts, as a Russian player has them: xdotool
# then finds every Cyrillic letter typed below on its key, and never binds a spare key that Wine
# might not have taken in yet.
setxkbmap -layout us,ru || { echo "FAIL: no Russian layout"; exit 1; }
winner='Пётр Жуков'
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
pulseaudio -D -n --system=false --exit-idle-time=-1 --disallow-exit -L 'module-null-sink sink_name=nul' \
  -L module-native-protocol-unix >"$work/pulse.log" 2>&1 || echo "note: no sound server"
unset XDG_CONFIG_HOME

# The prefix is made while the reference screenshots are taken.
export WINEPREFIX="$work/prefix"
# Without a display, so that its notice does not cover the reference screenshots.
env -u DISPLAY "$tools/make-prefix" "$WINEPREFIX" >"$work/prefix.log" 2>&1 &
prefix_maker=$!

shot() { import -window root -depth 8 "$work/$1.ppm"; }
pixel() { convert "$work/$1.ppm" -crop 1x1+$2+$3 -format '%[pixel:p]' info:; }   # shot x y

# Runs the command until it succeeds, ten times a second, for up to the seconds given: every
# wait is for what the screen must show, so a loaded machine only makes it longer.
poll() {   # seconds command...
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}

# The window on the screen whose name holds the text given; "x y w h" of its outer rectangle.
geometry_of() {   # name-part [seconds]
  local w
  for _ in $(seq $((${2:-30} * 10))); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    if [ -n "$w" ] && eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)"; then
      echo "$X $Y $WIDTH $HEIGHT"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Once the window of that name is on the screen and has the keyboard.
keyboard_on() {   # name-part
  focused() { local w; w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1); [ -n "$w" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$w" ]; }
  poll 10 focused "$1"
}

gone() {   # name-part [seconds]
  for _ in $(seq $((${2:-10} * 10))); do
    [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  return 1
}

title='Зольдан из "Фортиля"'

# What the Linux build shows: a new 8 x 8 board, and a new 30 x 16 one at level "Флагман".
reference() {   # name rang
  mkdir -p "$work/linux-$1"
  [ -n "$2" ] && printf '[Settings]\nRang=%s\n' "$2" >"$work/linux-$1/zoldan.ini"
  XDG_CONFIG_HOME="$work/linux-$1" "$linux" >/dev/null 2>&1 &
  local pid=$!
  read -r x y w h < <(geometry_of "$title") || { fail "the Linux build shows no window"; kill $pid; return; }
  # Painted once two shots a moment apart agree and the caption is no longer one colour.
  settled() {
    shot "linux-$1" && sleep 0.2 && shot "linux-$1-again" && cmp -s "$work/linux-$1.ppm" "$work/linux-$1-again.ppm" &&
      [ "$(pixel "linux-$1" $((x + 10)) $((y + 10)))" != "$(pixel "linux-$1" $((x + w - 60)) $((y + 10)))" ]
  }
  poll 30 settled "$1" || fail "the Linux build's window never settled"
  echo "$x $y $w $h" >"$work/linux-$1.geometry"
  kill $pid
  wait $pid 2>/dev/null
  gone "$title"
  # Its client area: below its own frame, caption and menu bar.
  local cw=$((w - 6)) ch=$((h - 45))
  convert "$work/linux-$1.ppm" -crop "${cw}x${ch}+$((x + 3))+$((y + 42))" +repage "$work/linux-$1-client.ppm"
}
reference small ""
reference large 2
read -r lx ly lw lh <"$work/linux-small.geometry"

wait $prefix_maker || { fail "no Wine prefix: $(tail -3 "$work/prefix.log")"; exit 1; }
. "$tools/env.sh"
export LANG=C.UTF-8

# Recording everything the game plays; the file's size tells where we are in it.
rate=44100
record=$work/sound.raw
if [ -S "$XDG_RUNTIME_DIR/pulse/native" ]; then
  parec -d nul.monitor --format=s16le --rate=$rate --channels=1 --latency-msec=20 >"$record" 2>/dev/null &
  pids+=($!)
fi
mark() { stat -c %s "$record" 2>/dev/null || echo 0; }

# The client area: where the Linux build's new board lies in the Windows window, pixel for pixel.
client_of() {   # shot reference x y w h
  screen find "$work/$1.ppm" "$work/$2" "$3" "$4" "$(($3 + 12))" "$(($4 + 70))"
}

# A folder with Cyrillic letters and a space, as under a Russian user's profile: the sounds must
# play from there too.
folder="$work/Игры Зольдан"
mkdir -p "$folder"
cp "$exe" "$(dirname "$exe")"/*.wav "$folder/"
wine "$folder/zoldan.exe" >"$work/game.log" 2>&1 &
game=$!
pids+=($game)

if ! read -r wx wy ww wh < <(geometry_of "$title" 60); then
  fail "the game shows no window under Wine"
  exit 1
fi
start_shown() { shot start; [ "$(client_of start linux-small-client.ppm "$wx" "$wy" "$ww" "$wh" | cut -d' ' -f1)" != none ]; }
poll 30 start_shown
pass "the window opens: ${ww}x${wh} at $wx,$wy"

read -r cx cy < <(client_of start linux-small-client.ppm "$wx" "$wy" "$ww" "$wh")
if [ "$cx" = none ]; then
  fail "the client area of a new 8 x 8 board differs from the Linux build's"
  cx=$((wx + 3)) cy=$((wy + 41))
else
  pass "the client area of a new 8 x 8 board is the Linux build's, pixel for pixel (at $cx,$cy)"
fi

# Keyboard play on the new board: the first arrow shows the cursor on the centre cell (3,3),
# drawn over the board and never into it; Space opens that cell.
bx=$((cx + 12)) by=$((cy + 55))
board_now() { shot "$1"; screen board "$work/$1.ppm" $bx $by 8 8 "$cells"; }
cell_at() { sed -n "$(($2 + 1))p" "$1" | cut -c$(($3 + 1)); }   # board row col
# The cell's 16 x 16 pixels with the ring the cursor takes painted over.
ringless() {   # shot row col out
  convert "$work/$1.ppm" -crop 16x16+$((bx + 16 * $3))+$((by + 16 * $2)) +repage +antialias \
    -fill none -stroke magenta -draw 'rectangle 2,2 13,13' "$work/$4.ppm"
}
# The board in a shot, and whether the cursor is on the cell given and nothing else shows.
cursor_alone_at() {   # shot row col
  board_now "$1" >"$work/$1.board"
  [ "$(cell_at "$work/$1.board" "$2" "$3")" = '!' ] && [ "$(tr -d '#\n' <"$work/$1.board")" = '!' ]
}
ringless start 3 3 centre-unvisited
xdotool key Right
poll 10 cursor_alone_at key-shown 3 3
if [ "$(cell_at "$work/key-shown.board" 3 3)" = '!' ] && [ "$(tr -d '#\n' <"$work/key-shown.board")" = '!' ]; then
  ringless key-shown 3 3 centre-cursor
  if cmp -s "$work/centre-unvisited.ppm" "$work/centre-cursor.ppm"; then
    pass "the first arrow shows the cursor on the centre cell, a frame inside it and nothing else"
  else
    fail "the cursor changed the centre cell outside its frame"
  fi
else
  fail "the first arrow did not show the cursor on the centre cell alone: $(tr '\n' ' ' <"$work/key-shown.board")"
fi
xdotool key Right
poll 10 cursor_alone_at key-moved 3 4
if [ "$(cell_at "$work/key-moved.board" 3 3)" = '#' ] && [ "$(cell_at "$work/key-moved.board" 3 4)" = '!' ] &&
   [ "$(tr -d '#\n' <"$work/key-moved.board")" = '!' ]; then
  pass "Right moves the cursor on, and the centre cell is the unvisited one, pixel for pixel"
else
  fail "after Right the board is $(tr '\n' ' ' <"$work/key-moved.board")"
fi
xdotool key Left
poll 10 cursor_alone_at key-back 3 3
xdotool key space Right
# Opened and moved on, or a mine: the game is lost and the cursor stays.
opened_and_moved() {
  board_now key-opened >"$work/key-opened.board"
  grep -q '[*X]' "$work/key-opened.board" ||
    { [ "$(cell_at "$work/key-opened.board" 3 4)" = '!' ] && [ "$(cell_at "$work/key-opened.board" 3 3)" != '#' ]; }
}
poll 10 opened_and_moved
opened=$(cell_at "$work/key-opened.board" 3 3)
case "$opened" in
  [0-8]) pass "Space opens the centre cell: it shows $opened and the cursor moved on" ;;
  '!') grep -q '[*X]' "$work/key-opened.board" &&
         pass "Space opens the centre cell: a mine, the game is lost (the cursor stays)" ||
         fail "after Space and Right the cursor is still on the centre cell: $(tr '\n' ' ' <"$work/key-opened.board")" ;;
  *) fail "Space did not open the centre cell: $(tr '\n' ' ' <"$work/key-opened.board")" ;;
esac

# The caption: the same bands as the Linux build's at the same width, on the first row of the ramp.
frame=4
screen bands "$work/start.ppm" "$wx" $((wy + frame)) "$ww" >"$work/bands-windows"
screen bands "$work/linux-small.ppm" "$lx" $((ly + frame)) "$lw" >"$work/bands-linux"
bands_n=$(wc -l <"$work/bands-linux")
# Every band but the last, which stretches to where the caption buttons begin.
if [ "$ww" = "$lw" ] && [ "$bands_n" -ge 8 ] && head -n "$bands_n" "$work/bands-windows" | cmp -s - "$work/bands-linux" &&
   awk '$2 != 0 || $3 != 0 { bad = 1 } END { exit bad }' "$work/bands-windows"; then
  pass "the active caption's $bands_n bands equal the Linux build's: $(head -1 "$work/bands-windows" | cut -d' ' -f4) .. $(tail -1 "$work/bands-windows" | cut -d' ' -f4)"
else
  fail "the active caption's bands differ: Windows $(tr '\n' ';' <"$work/bands-windows") Linux $(tr '\n' ';' <"$work/bands-linux")"
fi

# Another window takes the focus: the ramp turns grey.
xmessage -geometry +10+10 "other" >/dev/null 2>&1 &
other=$!
pids+=($other)
read -r _ < <(geometry_of "xmessage" 10)
# xmessage names no process of its own (no _NET_WM_PID): it is found by its name alone.
xdotool search --onlyvisible --name "^xmessage$" 2>/dev/null | head -1 | xargs -r xdotool windowfocus --sync 2>/dev/null
caption_turned() {
  shot inactive
  screen bands "$work/inactive.ppm" "$wx" $((wy + frame)) "$ww" >"$work/bands-inactive"
  ! cmp -s "$work/bands-inactive" "$work/bands-windows"
}
poll 10 caption_turned
if [ "$(wc -l <"$work/bands-inactive")" -ge 8 ] &&
   awk 'function d(a, b) { return a > b ? a - b : b - a }
        d($2, $3) > 1 || d($3, $4) > 1 { bad = 1 } END { exit bad }' "$work/bands-inactive" &&
   ! cmp -s "$work/bands-inactive" "$work/bands-windows"; then
  pass "another window has the focus: the bands turn grey, $(head -1 "$work/bands-inactive" | cut -d' ' -f2) .. $(tail -1 "$work/bands-inactive" | cut -d' ' -f2)"
else
  fail "the inactive caption is not a grey ramp: $(tr '\n' ';' <"$work/bands-inactive")"
fi
kill $other 2>/dev/null
wait $other 2>/dev/null
# Back to the game: a click on its caption text, and its caption is grey no more.
xdotool mousemove $((wx + 60)) $((wy + 12)) click 1
caption_active() { shot active; ! screen bands "$work/active.ppm" "$wx" $((wy + frame)) "$ww" | cmp -s - "$work/bands-inactive"; }
poll 10 caption_active

# Opens the menu by a click on its title and waits until its popup covers the board's frame
# below the title with the menu's grey, so that keys meant for the menu never reach the board.
popup_x() { echo $((wx + 33)); }
popup_y() { echo $((wy + 81)); }
popup_shown() { shot menu; [ "$(pixel menu "$(popup_x)" "$(popup_y)")" != "$(pixel before-menu "$(popup_x)" "$(popup_y)")" ]; }
# Under load a click on the title right after a dialog closed once showed no popup within 10 s:
# each try waits for the game to have the keyboard, and a try that fails leaves the menu closed
# (Escape twice also ends a popup that came late) before the next.
open_menu() {
  for _ in 1 2 3; do
    keyboard_on "$title"
    shot before-menu
    xdotool mousemove $menu_x $menu_y click 1
    poll 10 popup_shown && return 0
    xdotool key Escape Escape
    sleep 1
  done
  return 1
}

menu_x=$((wx + 20)) menu_y=$((wy + 32))
# The menu opens below its title; "Другой..." by its access key shows the field size dialog.
if open_menu; then
  pass "the menu opens"
  # Wine repaints the caption in its own colours as a menu opens; ours must come back over it.
  caption_back() { shot menu; screen bands "$work/menu.ppm" "$wx" $((wy + frame)) "$ww" | cmp -s - "$work/bands-windows"; }
  poll 10 caption_back &&
    pass "the caption keeps its ramp while the menu is open" ||
    fail "the caption lost its ramp while the menu is open"
else
  fail "the menu did not open"
fi
xdotool type --delay 250 'д'
if read -r dx dy dw dh < <(geometry_of "Размер игрового поля" 10); then
  keyboard_on "Размер игрового поля" || fail "the field size dialog does not have the keyboard"
  shot dialog
  # Centred over the game window.
  if [ $((dx + dw / 2 - wx - ww / 2)) -ge -1 ] && [ $((dx + dw / 2 - wx - ww / 2)) -le 1 ] &&
     [ $((dy + dh / 2 - wy - wh / 2)) -ge -1 ] && [ $((dy + dh / 2 - wy - wh / 2)) -le 1 ]; then
    pass "\"Другой...\" shows the field size dialog \"Размер игрового поля\", centred over the game"
  else
    fail "the field size dialog is not centred: ${dw}x${dh}+$dx+$dy over ${ww}x${wh}+$wx+$wy"
  fi
  xdotool key Escape
  gone "Размер игрового поля" || fail "Esc did not close the field size dialog"
else
  fail "the access key of \"Другой...\" showed no field size dialog"
  shot no-dialog
fi

# Level "Флагман" from the menu: a new 30 x 16 board, pixel for pixel the Linux build's.
# The window of a new board of the width given, its client area pixel for pixel the reference's.
choose_level() {   # item index below "Новая игра" (1 Салага, 2 Краб, 3 Флагман)
  open_menu || fail "the menu did not open for a level"
  xdotool key Down
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
}
board_of_width() {   # width shot reference
  read -r wx wy ww wh < <(geometry_of "$title") && [ "$ww" = "$1" ] || return 1
  shot "$2"
  [ "$(client_of "$2" "$3" "$wx" "$wy" "$ww" "$wh" | cut -d' ' -f1)" != none ]
}
choose_level 3
poll 10 board_of_width $((30 + 16 * 30)) large linux-large-client.ppm
read -r wx wy ww wh < <(geometry_of "$title")
read -r lcx lcy < <(client_of large linux-large-client.ppm "$wx" "$wy" "$ww" "$wh")
if [ "$lcx" != none ]; then
  pass "the client area of a new 30 x 16 board is the Linux build's, pixel for pixel (${ww}x${wh})"
else
  fail "the client area of a new 30 x 16 board differs from the Linux build's (${ww}x${wh})"
fi
menu_x=$((wx + 20)) menu_y=$((wy + 32))
choose_level 1
poll 10 board_of_width $((30 + 16 * 8)) small-again linux-small-client.ppm
read -r wx wy ww wh < <(geometry_of "$title")
menu_x=$((wx + 20)) menu_y=$((wy + 32))
read -r cx cy < <(client_of small-again linux-small-client.ppm "$wx" "$wy" "$ww" "$wh")
[ "$cx" = none ] && { fail "back at 8 x 8 the board is not the new one"; cx=$((wx + 3)) cy=$((wy + 41)); }

# Playing 8 x 8 the way a careful player does, reading the board off the screen, until it has
# lost once and won once. A guess is the only move that can lose: the sound after each guess is
# kept apart, so that a ding and the explosion can be told.
bx=$((cx + 12)) by=$((cy + 55))
guess_from="" guess_to=""
lost=0 won=0 boom_from="" boom_to=""
: >"$work/safe-guesses"
click_cell() {   # button row col
  xdotool mousemove $((bx + 16 * $3 + 8)) $((by + 16 * $2 + 8)) click "$1"
}
# A new best time: the winner's name, typed in Cyrillic, then the best times.
congratulated() {   # games played
  pass "a win after $1 games: the congratulations dialog is up"
  keyboard_on "Примите поздравления!" || fail "the congratulations do not have the keyboard"
  shot congratulations
  xdotool type --delay 250 "$winner"
  xdotool key Return
  if read -r _ < <(geometry_of "Лучшее время" 10); then
    keyboard_on "Лучшее время" || fail "the best times dialog does not have the keyboard"
    shot winners
    pass "the best times dialog follows"
    xdotool key Return
    gone "Лучшее время" || fail "Enter did not close the best times dialog"
    # The game has the keyboard back: F2, with the pointer away from it, deals a new board.
    xdotool mousemove 1000 700 key F2
    fresh=""
    for _ in $(seq 30); do
      board_now after-dialogs >"$work/after-dialogs.board"
      grep -q '[^#]' "$work/after-dialogs.board" || { fresh=1; break; }
      sleep 0.2
    done
    [ -n "$fresh" ] && pass "after the dialogs the game has the keyboard: F2 deals a new board" ||
      fail "after the dialogs F2 did not reach the game: $(tr '\n' ' ' <"$work/after-dialogs.board")"
  else
    fail "no best times dialog after the congratulations"
  fi
}
for game_no in $(seq 30); do
  # Until it has lost, won, and heard a safe guess apart from the run's first sound.
  [ $lost -ge 1 ] && [ $won -ge 1 ] && [ -s "$work/safe-guesses" ] && break
  for _ in $(seq 80); do
    shot play
    screen board "$work/play.ppm" $bx $by 8 8 "$cells" >"$work/board"
    if grep -q X "$work/board"; then
      lost=$((lost + 1))
      [ -z "$boom_from" ] && { boom_from=$guess_from; boom_to=$guess_to; }
      break
    fi
    if [ -n "$(xdotool search --onlyvisible --name "Примите поздравления!" 2>/dev/null)" ]; then
      won=$((won + 1))
      congratulated $game_no
      break
    fi
    screen next "$work/board" 8 8 10 >"$work/moves"
    [ -s "$work/moves" ] || break
    if read -r kind r c <"$work/moves" && [ "$kind" = guess ]; then
      # Nothing certain: let the last ding end, then listen to this click alone, long enough
      # for an explosion, until both sounds have been heard once.
      listening=""
      [ -z "$boom_from" ] || [ "$(wc -l <"$work/safe-guesses")" -lt 3 ] && listening=1
      [ -n "$listening" ] && sleep 0.4
      guess_from=$(mark)
      click_cell 1 "$r" "$c"
      [ -n "$listening" ] && sleep 1.3
      guess_to=$(mark)
      guesses=$((${guesses:-0} + 1))
      # The run's first sound opens Wine's audio device and may come late: not the one to measure.
      if [ -n "$listening" ] && [ $guesses -gt 1 ]; then
        shot after-guess
        screen board "$work/after-guess.ppm" $bx $by 8 8 "$cells" | grep -q X ||
          echo "$guess_from $guess_to" >>"$work/safe-guesses"
      fi
      continue
    fi
    while read -r kind r c; do
      if [ "$kind" = flag ]; then click_cell 3 "$r" "$c"; else click_cell 1 "$r" "$c"; fi
    done <"$work/moves"
    # The next look must see these moves, or it would flag a flagged cell again.
    moves_shown() {
      board_now moved >"$work/moved.board"
      [ -n "$(xdotool search --onlyvisible --name "Примите поздравления!" 2>/dev/null)" ] && return 0
      while read -r _ r c; do [ "$(cell_at "$work/moved.board" "$r" "$c")" != '#' ] || return 1; done <"$work/moves"
    }
    poll 10 moves_shown
  done
  # A new game by the shortcut.
  xdotool mousemove $((wx + 60)) $((wy + 12)) key F2
  all_covered() { shot after-f2; ! screen board "$work/after-f2.ppm" $bx $by 8 8 "$cells" | grep -q '[^#]'; }
  covered=yes
  poll 10 all_covered || covered=""
  if [ -z "${shortcut_seen:-}" ]; then
    shortcut_seen=1
    if [ -z "$covered" ]; then
      fail "F2 did not start a new game"
    else
      pass "F2 starts a new game"
    fi
  fi
done
[ $lost -ge 1 ] && pass "a loss: the mine that was opened is shown" || fail "no game was lost in $game_no games"
[ $won -ge 1 ] || fail "no game was won in $game_no games"

# Exit from the menu, by its access key: the store is written as the Linux build would write it.
open_menu || fail "the menu did not open for \"Выход\""
xdotool type --delay 250 'ы'
for _ in $(seq 100); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
if kill -0 $game 2>/dev/null; then
  fail "the game did not end by \"Выход\""
else
  pass "\"Выход\" ends the game"
fi
store=$(find "$WINEPREFIX/drive_c/users" -name zoldan.ini 2>/dev/null | head -1)
if [ -z "$store" ]; then
  fail "no store was written under %APPDATA%"
elif ! grep -qF "$winner" "$store"; then
  fail "the store lacks the winner's name: $(tr '\n' ' ' <"$store")"
else
  # The Linux build, given the same settings and records, writes them back in its own text.
  mkdir -p "$work/linux-store"
  cp "$store" "$work/linux-store/zoldan.ini"
  XDG_CONFIG_HOME="$work/linux-store" "$linux" >/dev/null 2>&1 &
  lpid=$!
  geometry_of "$title" >/dev/null
  kill -TERM $lpid
  wait $lpid 2>/dev/null
  gone "$title"
  if cmp -s "$store" "$work/linux-store/zoldan.ini"; then
    pass "the store holds the Linux build's text: $(tr '\n' ' ' <"$store")"
  else
    fail "the store differs from the Linux build's: $(diff "$store" "$work/linux-store/zoldan.ini" | tr '\n' ' ')"
  fi
fi

# With a window manager beside Wine's own windows, the game has the keyboard again once
# "Победители..." is closed by Enter: an arrow key, the pointer away, shows the board's cursor.
start_wm() {
  openbox --sm-disable >"$work/wm.log" 2>&1 </dev/null &
  wm=$!
  pids+=($wm)
  for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
}
keyboard_after_dialog_under_wm() {
  read -r cx cy < <(client_of_now)
  bx=$((cx + 12)) by=$((cy + 55))
  open_menu || fail "under a window manager the menu did not open"
  xdotool key Up Up Return
  if read -r _ < <(geometry_of "Лучшее время" 10); then
    keyboard_on "Лучшее время" || fail "under a window manager the best times dialog does not have the keyboard"
    xdotool key Return
    gone "Лучшее время" || fail "under a window manager Enter did not close the best times dialog"
    keyboard_on "$title" || fail "under a window manager the game does not have the keyboard back"
    xdotool mousemove 1000 700 key Right
    local shown=""
    for _ in $(seq 30); do
      board_now wm-key | grep -q '!' && { shown=1; break; }
      sleep 0.2
    done
    [ -n "$shown" ] && pass "under a window manager the game has the keyboard after a dialog: an arrow shows the cursor" ||
      fail "under a window manager an arrow key after the dialog did not reach the game"
  else
    fail "under a window manager \"Победители...\" showed no dialog"
  fi
}
client_of_now() {
  shot now
  local at
  at=$(client_of now linux-small-client.ppm "$wx" "$wy" "$ww" "$wh")
  [ "${at% *}" = none ] && at="$((wx + 3)) $((wy + 41))"
  echo "$at"
}

# The user's session ends under a running game: it unloads as if closed, and keeps the new level.
start_wm
wine "$folder/zoldan.exe" >>"$work/game.log" 2>&1 &
game=$!
pids+=($game)
if read -r wx wy ww wh < <(geometry_of "$title" 30); then
  menu_x=$((wx + 20)) menu_y=$((wy + 32))
  poll 30 start_shown
  keyboard_after_dialog_under_wm
  choose_level 2
  level_2() { read -r wx wy ww wh < <(geometry_of "$title") && [ "$ww" = $((30 + 16 * 16)) ]; }
  poll 10 level_2 || fail "under a window manager \"Краб\" did not change the board"
  wine wineboot --end-session >/dev/null 2>&1
  for _ in $(seq 100); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
  if ! kill -0 $game 2>/dev/null && grep -q '^Rang=" 1"' "$store" && grep -qF "$winner" "$store"; then
    pass "the session's end unloads the game: the new level is stored, the best time kept"
  else
    fail "after the session's end: $(kill -0 $game 2>/dev/null && echo "still running; ")$(tr '\n' ' ' <"${store:-/dev/null}")"
  fi
else
  fail "the game did not start again"
fi

# The sounds: a ding after a safe guess, a longer explosion after the losing one.
# How long the recording sounds between two places (a loaded machine may break a sound up).
loudest() {   # from to
  [ -n "$1" ] && [ -n "$2" ] || return 1
  tail -c +$(($1 + 1)) "$record" | head -c $(($2 - $1)) >"$work/part.raw"
  screen bursts "$work/part.raw" $rate | awk '{ t += $1 } END { if (NR) printf "%.2f s in %d parts\n", t, NR }'
}
if [ ! -s "$record" ]; then
  fail "nothing was recorded from the sound server"
else
  # Any of the safe guesses: a busy machine may delay a sound past the time listened to.
  ding=""
  while read -r from to; do
    d=$(loudest "$from" "$to" || true)
    if [ -n "$d" ] && awk -v d="${d%% *}" 'BEGIN { exit !(d >= 0.15 && d <= 0.45) }'; then ding=$d; break; fi
    [ -z "$ding" ] && ding=$d
  done <"$work/safe-guesses"
  boom=$(loudest "$boom_from" "$boom_to" || true)
  if [ -n "$ding" ] && awk -v d="${ding%% *}" 'BEGIN { exit !(d >= 0.15 && d <= 0.45) }'; then
    pass "a ding was heard: $ding"
  else
    fail "no ding after a safe guess: '${ding}'"
  fi
  if [ -n "$boom" ] && awk -v d="${boom%% *}" 'BEGIN { exit !(d >= 0.45) }'; then
    pass "the explosion was heard: $boom"
  else
    fail "no explosion after the losing guess: '${boom}'"
  fi
fi

if [ $failures -gt 0 ]; then
  keep=$(mktemp -d /tmp/zoldan-wine-screens.XXXXXX)
  cp "$work"/*.ppm "$work"/board "$work/game.log" "$keep/" 2>/dev/null
  echo "$failures failed; screenshots in $keep"
  exit 1
fi
