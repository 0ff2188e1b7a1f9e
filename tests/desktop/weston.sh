#!/usr/bin/env bash
# The real game through weston's X server: weston runs on a private X server of ours (its X11
# backend), the game on weston's X server. What the player sees is weston's output window.
# The caption's colour ramp must stop before the caption buttons, and the menu must open under
# its title, on the screen itself; after a dialog the game has the keyboard again.
game=$1
. "$(dirname "$0")/desktop.sh"
start_xvfb 1024x768x24
outer=$DISPLAY
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
setsid weston --backend=x11-backend.so --xwayland --socket=zoldan-test --width=1024 --height=768 --idle-time=0 \
  --log="$work/weston.log" >/dev/null 2>&1 </dev/null &
pids+=($!)
xwayland_up() { grep -q 'xserver listening on display' "$work/weston.log" 2>/dev/null; }
wait_for 30 xwayland_up || { echo "FAIL weston's X server did not start"; cat "$work/weston.log"; exit 1; }
export DISPLAY=$(grep -o 'xserver listening on display :[0-9]*' "$work/weston.log" | grep -o ':[0-9]*$')
start_game -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb || { fail "no window"; finish; exit; }
on_screen() { DISPLAY=$outer "$@"; }

# Weston's X11 backend moves its pointer by the X pointer's steps, from wherever it is: push it
# into the top-left corner first, then step to the point.
point_at() {   # x y
  on_screen xdotool mousemove 1023 767; sleep 0.05
  on_screen xdotool mousemove 0 0; sleep 0.05
  on_screen xdotool mousemove "$1" "$2"; sleep 0.05
}
shoot() { on_screen import -window root -crop 1024x768+0+0 +repage "$1"; }
pixel() {   # file x y -> #RRGGBB
  convert "$1" -crop "1x1+$2+$3" +repage txt:- | grep -o '#[0-9A-F]\{6\}' | head -1
}
drawn() { shoot "$work/now.png"; [ "$(pixel "$work/now.png" $((X + W - 18)) $((Y + 12)))" = "#C0C0C0" ]; }

# Where weston shows the window is where its X server has it: both read from the X server.
read_geometry
if ! wait_for 30 drawn; then
  fail "no caption button face where the close button should be on the screen"
else
  pass
  # Left of the buttons the ramp is blue, on the buttons their grey face: the ramp stops in time.
  ramp=$(pixel "$work/now.png" $((X + W - 62)) $((Y + 6)))
  minimise=$(pixel "$work/now.png" $((X + W - 52)) $((Y + 9)))
  if [ "$ramp" != "#C0C0C0" ] && [ "$minimise" = "#C0C0C0" ]; then pass
  else fail "caption: $ramp left of the buttons, $minimise on the minimise button"; fi
fi

# The menu opens right under its title, on the screen.
cp "$work/now.png" "$work/before.png"
point_at $((X + 20)) $((Y + 31))
on_screen xdotool click 1
if wait_for 30 find_popup; then
  popup_under_title "weston"
  read -r px py < <(popup_geometry)
  menu_drawn() {
    shoot "$work/menu.png"
    changed=$(compare -metric AE -crop "100x60+$((px + 10))+$((py + 5))" "$work/before.png" "$work/menu.png" null: 2>&1)
    [ "${changed%% *}" -gt 1500 ] 2>/dev/null
  }
  if wait_for 30 menu_drawn; then pass; else fail "the menu is not drawn under its title on the screen (${changed:-?} pixels changed)"; fi
else
  fail "a click on the menu title opened nothing"
fi

# After a dialog closes, by Enter or by Esc, the game has the keyboard again. Weston gives it back
# only once its fade of the closed dialog is over, and asks of X clients no say in it.
dialog=""
find_dialog() { dialog=$(xdotool search --all --pid "$game_pid" --onlyvisible --name "$1" 2>/dev/null | head -1); [ -n "$dialog" ]; }
no_dialog() { ! find_dialog "$1"; }
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$win" ]; }
dialog_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$dialog" ]; }
window_shot() { on_screen import -window root -crop "${W}x${H}+$X+$Y" +repage "$work/$1.ppm"; }
settled() { window_shot still-a && sleep 0.2 && window_shot still-b && cmp -s "$work/still-a.ppm" "$work/still-b.ppm"; }
moved() { window_shot moved && ! cmp -s "$work/still-a.ppm" "$work/moved.ppm"; }
for round in "2 Лучшее Return" "3 Размер Escape"; do
  read -r ups title key <<<"$round"
  find_popup || { point_at $((X + 20)) $((Y + 31)); on_screen xdotool click 1; wait_for 30 find_popup; }
  for _ in $(seq "$ups"); do xdotool key Up; done
  xdotool key Return
  if ! wait_for 30 find_dialog "$title"; then fail "the dialog \"$title\" did not open"; continue; fi
  wait_for 30 dialog_focused || fail "the dialog \"$title\" came up without the keyboard"
  xdotool key "$key"
  wait_for 30 no_dialog "$title" || { fail "$key did not close \"$title\""; continue; }
  if ! wait_for 30 focused; then fail "after \"$title\" closed by $key the game window never got the keyboard back"; continue; fi
  read_geometry
  wait_for 30 settled
  xdotool key Right
  if wait_for 10 moved; then pass; else fail "after \"$title\" closed by $key an arrow key did not reach the game"; fi
done
finish
