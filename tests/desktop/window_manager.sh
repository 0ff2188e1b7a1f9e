#!/usr/bin/env bash
# The real game under a real window manager on a private X server, played the way people do:
# a quick click on the caption, a drag right after start, level changes, a dialog, F10, and the
# painted close button.
game=$1
wm=$2
. "$(dirname "$0")/desktop.sh"
start_xvfb 1024x768x24
case $wm in
  openbox) setsid openbox --sm-disable >"$work/wm.log" 2>&1 </dev/null & ;;
  mutter) setsid dbus-run-session -- mutter --x11 --replace --sm-disable >"$work/wm.log" 2>&1 </dev/null & ;;
  # Not part of the suite, for looking: the other managers people run.
  xfwm4) setsid dbus-run-session -- xfwm4 --compositor=off --sm-client-disable >"$work/wm.log" 2>&1 </dev/null & ;;
  xfwm4-compositor) setsid dbus-run-session -- xfwm4 --compositor=on --sm-client-disable >"$work/wm.log" 2>&1 </dev/null & ;;
  metacity) setsid dbus-run-session -- metacity --replace --sm-disable >"$work/wm.log" 2>&1 </dev/null & ;;
  icewm) setsid icewm >"$work/wm.log" 2>&1 </dev/null & ;;
  *) echo "unknown window manager $wm"; exit 1 ;;
esac
pids+=($!)
wait_for 30 wm_ready || { echo "FAIL $wm did not start"; cat "$work/wm.log"; exit 1; }

# A drag within the first half second after the window shows: it lands where it was dropped
# and stays there. On a machine too busy to press in time, start again.
dragged=no
for attempt in 1 2 3; do
  start_game || { fail "no window"; finish; exit; }
  shown=$(date +%s%N)
  read_geometry
  wait_for 30 centred 1024 768 || fail "the first window is not centred: $X,$Y"
  x0=$X y0=$Y
  if drag_caption 150 -120; then dragged=yes; fi
  late=$(((pressed_at - shown) / 1000000))
  [ $dragged = yes ] && [ "$late" -lt 500 ] && break
  kill -9 $game_pid; wait $game_pid 2>/dev/null
  dragged=no
done
if [ $dragged = yes ]; then
  echo "$wm: pressed on the caption $late ms after the window showed"
  sleep 2   # longer than any settling a window manager might still do
  if at $((x0 + 150)) $((y0 - 120)); then pass; else fail "the early drag did not stay: $X,$Y"; fi
else
  fail "an early drag did not move the window: it is at $(geometry)"
fi

# A quick click on the caption, then the pointer goes elsewhere: the window stays put.
read_geometry
x0=$X y0=$Y
xdotool mousemove $((X + 60)) $((Y + 10)) click 1
for p in "700 600" "100 100" "900 300"; do xdotool mousemove $p; sleep 0.2; done
if at $x0 $y0; then pass; else fail "a quick click on the caption took the window along: $X,$Y from $x0,$y0"; fi
# And a press that moves and comes up before the window manager could take the pointer.
xdotool mousemove $((X + 60)) $((Y + 10)) mousedown 1 mousemove $((X + 90)) $((Y + 30)) mouseup 1
for p in "700 600" "100 100"; do xdotool mousemove $p; sleep 0.2; done
read_geometry
if xdotool mousemove 500 500 && sleep 0.3 && at $X $Y; then pass; else fail "a quick drag left the window on the pointer"; fi

# F10 opens the menu under its title, also after the window was moved.
xdotool key F10
if wait_for 30 find_popup; then popup_under_title F10; close_popup; else fail "F10 opened no menu"; fi

# A level change centres the window, at its new size.
read_geometry
xdotool mousemove $((X + 20)) $((Y + 31)) click 1
if wait_for 30 find_popup; then
  popup_under_title "the title clicked"
  xdotool key Down Down Down Return
  if wait_for 30 sized 286 && wait_for 30 centred 1024 768; then pass; else fail "the level change left the window at $(geometry)"; fi
else
  fail "a click on the menu title opened nothing"
fi

# A new game centres it again, after the player moved it.
drag_caption -200 100 || fail "a drag did not move the window"
xdotool key F2
if wait_for 30 centred 1024 768; then pass; else fail "a new game left the window at $(geometry)"; fi

# The first dialog opens centred over the game window.
read_geometry
gx=$((X + W / 2)) gy=$((Y + H / 2))
xdotool mousemove $((X + 20)) $((Y + 31)) click 1
wait_for 30 find_popup && xdotool key Up Up Return
dialog=""
find_dialog() { dialog=$(xdotool search --all --pid "$game_pid" --onlyvisible --name 'Лучшее время' 2>/dev/null | head -1); [ -n "$dialog" ]; }
dialog_centred() {
  read -r dx dy dw dh < <(xwininfo -id "$dialog" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /^  Width/{w=$2} /^  Height/{h=$2} END{print x, y, w, h}')
  # The whole dialog, the frame its window manager put around it included.
  read -r l r t b < <(xprop -id "$dialog" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' | tr -d ',')
  cx=$((dx - ${l:-0} + (${l:-0} + dw + ${r:-0}) / 2)) cy=$((dy - ${t:-0} + (${t:-0} + dh + ${b:-0}) / 2))
  [ $((cx - gx)) -ge -2 ] && [ $((cx - gx)) -le 2 ] && [ $((cy - gy)) -ge -2 ] && [ $((cy - gy)) -le 2 ]
}
if wait_for 30 find_dialog; then
  if wait_for 30 dialog_centred; then pass; else fail "the dialog's centre is $cx,$cy, the game window's $gx,$gy"; fi
  xdotool key Return
  no_dialog() { ! find_dialog; }
  wait_for 30 no_dialog || fail "the dialog did not close"
  # The game has the keyboard again: the first arrow key shows the cursor on the board.
  board_shot() { import -window "$win" -crop 256x256+15+97 +repage "$work/$1.ppm" 2>/dev/null; }
  settled() { board_shot board-a && sleep 0.2 && board_shot board-b && cmp -s "$work/board-a.ppm" "$work/board-b.ppm"; }
  wait_for 30 settled || fail "the board kept changing after the dialog closed"
  xdotool key Right
  cursor_shown() { board_shot board-key && ! cmp -s "$work/board-a.ppm" "$work/board-key.ppm"; }
  if wait_for 10 cursor_shown; then pass; else fail "after the dialog closed, an arrow key did not reach the game"; fi
else
  fail "the best-times dialog did not open"
fi

# The painted close button closes the game, which keeps the level it was left at.
read_geometry
bx=$(close_button_x)
if [ -z "$bx" ] || [ "$bx" -lt $((W - 25)) ]; then
  fail "no close button painted at the caption's right end (found ${bx:-none})"
else
  xdotool mousemove $((X + bx - 6)) $((Y + 12)) click 1
  ended() { ! kill -0 $game_pid 2>/dev/null; }
  if wait_for 30 ended; then
    wait $game_pid
    rc=$?
    if [ $rc = 0 ] && grep -q 'Rang=" 1"' "$work/config/zoldan.ini" 2>/dev/null; then pass
    else fail "closed with status $rc, store: $(tr '\n' ' ' <"$work/config/zoldan.ini" 2>/dev/null)"; fi
  else
    fail "a click on the painted close button did not close the game"
  fi
fi
echo "$wm: $(grep -c . "$work/game.log") lines of game output"
finish
