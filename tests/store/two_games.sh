#!/usr/bin/env bash
# Two real games on one store under Xvfb: what one of them changed (the best times reset, or a
# new best time) survives the other's close, whichever closes first, since a game writes only
# what it changed itself.
set -u
game=$1 frozen=$2 print_deal=$3
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
pids=()
trap 'for p in "${pids[@]}"; do kill -9 $p 2>/dev/null; done; kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
passed=0 failed=0
fail() { echo "FAIL $*"; failed=$((failed + 1)); }

# Without --all a search by pid also finds the other game's windows.
windows_of() { xdotool search --all --pid "$1" --onlyvisible --name '' 2>/dev/null | wc -l; }
window_of() {
  for _ in $(seq 300); do
    w=$(xdotool search --all --pid "$1" --onlyvisible --name . 2>/dev/null | head -1)
    [ -n "$w" ] && { echo "$w"; return; }
    sleep 0.1
  done
}
wait_windows() {   # pid count: exactly that many
  for _ in $(seq 300); do [ "$(windows_of "$1")" -eq "$2" ] && return 0; sleep 0.1; done
  return 1
}
ended() {   # pid
  kill -TERM "$1"
  for _ in $(seq 300); do kill -0 "$1" 2>/dev/null || { wait "$1"; return; }; sleep 0.1; done
  return 1
}

start() {   # config [frozen]: sets pid, w and base
  if [ -n "${2:-}" ]; then
    LD_PRELOAD=$frozen TZ=UTC XDG_CONFIG_HOME="$1" \
      ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$game" >>"$1/out" 2>&1 &
  else
    XDG_CONFIG_HOME="$1" "$game" >>"$1/out" 2>&1 &
  fi
  pid=$!
  pids+=($pid)
  w=$(window_of $pid)
  [ -n "$w" ] || return 1
  xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus --sync "$w"
  sleep 0.5
  base=$(windows_of $pid)
}

# "Победители...", then "Сброс результатов" and OK, by keys.
reset_records() {   # pid window
  eval "$(xdotool getwindowgeometry --shell "$2")"
  xdotool mousemove $((X + 20)) $((Y + 31)) click 1
  wait_windows "$1" $((base + 1)) || return 1
  xdotool key Up Up Return
  sleep 0.5   # the menu's popup goes, the dialog comes
  wait_windows "$1" $((base + 1)) && sleep 0.3 || return 1
  xdotool key Tab Return Tab Return
  wait_windows "$1" "$base"
}

# Safe cells of the frozen clock's board opened by Space until the congratulations come; the
# name typed there and both dialogs closed by Enter.
mapfile -t deal < <("$print_deal" 8 8 10 45296.789)
win_records() {   # pid name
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
      [ "$(windows_of "$1")" -gt "$base" ] && break 2
    done
  done
  wait_windows "$1" $((base + 1)) && sleep 0.3 || return 1
  xdotool type --delay 30 "$2"
  xdotool key Return
  sleep 0.5
  wait_windows "$1" $((base + 1)) || return 1
  xdotool key Return
  wait_windows "$1" "$base"
}

stored='[Records]
Name0=Тестер
Name1=Тестер
Name2=Тестер
Time0=" 123"
Time1=" 123"
Time2=" 123"

[Settings]
KolMines=" 10"
Rang=" 0"
SizeX=" 8"
SizeY=" 8"
'

# Game A changes the records, then B starts on the file as it still is; both close in turn.
play() {   # change first-to-close expected-name0 expected-time0-pattern
  local how="$1-$2-closes-first" config="$work/$1-$2"
  mkdir -p "$config"
  printf '%s' "$stored" >"$config/zoldan.ini"
  local frozen_clock=
  [ "$1" = best-time ] && frozen_clock=yes
  start "$config" $frozen_clock || { fail "$how: no window for A"; return; }
  local a=$pid wa=$w
  if [ "$1" = reset ]; then reset_records $a "$wa" || { fail "$how: the reset did not go through"; return; }
  else win_records $a Keys || { fail "$how: no best time won"; return; }; fi
  start "$config" || { fail "$how: no window for B"; return; }
  local b=$pid
  local first=$a second=$b
  [ "$2" = B ] && { first=$b; second=$a; }
  ended $first || { fail "$how: the first game did not end"; return; }
  ended $second || { fail "$how: the second game did not end"; return; }
  if grep -qx "Name0=$3" "$config/zoldan.ini" && grep -Eqx "Time0=$4" "$config/zoldan.ini" &&
    grep -qx "Name1=$5" "$config/zoldan.ini"; then
    passed=$((passed + 1))
  else
    fail "$how: store: $(tr '\n' ' ' 2>/dev/null <"$config/zoldan.ini")"
  fi
}

for first in A B; do
  play reset $first Неизвестен '" 999"' Неизвестен
  play best-time $first Keys '" ?[0-9]{1,2}"' Тестер
done
echo "$passed passed, $failed failed"
[ $failed = 0 ]
