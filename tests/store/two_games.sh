#!/usr/bin/env bash
# Two real games on one store under Xvfb: what one of them changed (the best times reset, or a
# new best time) survives the other's close, whichever closes first, since a game writes only
# what it changed itself.
set -u
game=$1 frozen=$2 print_deal=$3
work=$(mktemp -d)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../game_screen.sh"
start_screen
pids=()
trap 'signal_ours -KILL "${pids[@]}"; signal_ours -TERM $xvfb; rm -rf "$work"' EXIT
passed=0 failed=0
fail() { echo "FAIL $*"; keep_screen two-games; failed=$((failed + 1)); }

start() {   # config [frozen]: sets pid and w
  if [ -n "${2:-}" ]; then
    LD_PRELOAD=$frozen TZ=UTC XDG_CONFIG_HOME="$1" \
      ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$game" >>"$1/out" 2>&1 &
  else
    XDG_CONFIG_HOME="$1" "$game" >>"$1/out" 2>&1 &
  fi
  pid=$!
  pids+=($pid)
  w=$(window_of $pid)
  [ -n "$w" ]
}

# "Победители...", then "Сброс результатов" and OK, by keys.
reset_records() {   # pid window
  open_menu "$1" "$2" || return 1
  xdotool key Up Up Return
  wait_dialog "$1" "Лучшее время" || return 1
  xdotool key Tab Return Tab Return
  dialog_gone "$1" "Лучшее время"
}

# A win on the frozen clock's board, the name typed and both dialogs closed by Enter.
win_records() {   # pid name
  win_by_keys "$1" "$print_deal" || return 1
  xdotool type --delay 30 "$2"
  xdotool key Return
  wait_dialog "$1" "Лучшее время" || return 1
  xdotool key Return
  dialog_gone "$1" "Лучшее время"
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
  kill -TERM $first
  ended $first || { fail "$how: the first game did not end"; return; }
  kill -TERM $second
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
