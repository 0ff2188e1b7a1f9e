#!/usr/bin/env bash
# The installer: made by cpack, installed silently into a fresh Wine prefix, and the installed
# game started from its Start-menu entry under Xvfb; closed by its caption's close button, it
# writes its store to %APPDATA%.
#   installer.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1 source=$2
work=$(mktemp -d /tmp/zoldan-installer-XXXXXX)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  [ -d "$work/prefix" ] && WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G NSIS -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
installer=$(ls "$work"/out/zoldan-*-windows-x64.exe)

"$source/tools/wine/make-prefix" "$work/prefix"
export WINEPREFIX="$work/prefix"
. "$source/tools/wine/env.sh"
unset XDG_CONFIG_HOME   # the store goes where Windows programs keep theirs

exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp -noreset 2>/dev/null & echo $!)
read -r xvfb <&3
read -r display <&3 || fail "Xvfb did not start"
export DISPLAY=":$display"

wine "$installer" /S '/D=C:\Zoldan' >/dev/null 2>&1 || fail "the installer failed"
folder="$WINEPREFIX/drive_c/Zoldan"
for f in zoldan.exe ding.wav explode.wav README.txt Uninstall.exe; do
  [ -f "$folder/$f" ] || fail "not installed: $f"
done
# The player reads the game's name in the Start menu; the folder under Program Files keeps a Latin one.
entry="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Зольдан/Зольдан.lnk"
[ -f "$entry" ] || fail "no Start-menu entry \"Зольдан\": $(ls "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/" 2>&1)"

# Started the way a player starts it: from the Start menu.
wine start 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Зольдан\Зольдан.lnk' >/dev/null 2>&1 &
window=""
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --class zoldan 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "the installed game shows no window"
eval "$(xdotool getwindowgeometry --shell "$window")"
# A first run: the 8 x 8 board, as on Linux.
[ "$WIDTH" = 158 ] || fail "window $WIDTH x $HEIGHT, not 158 wide"
# Clicked once its caption is painted (its ramp no longer one colour) and holds still.
painted() {
  import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" -depth 8 "$work/a.ppm" && sleep 0.2 &&
    import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" -depth 8 "$work/b.ppm" && cmp -s "$work/a.ppm" "$work/b.ppm" &&
    [ "$(convert "$work/a.ppm" -format '%[pixel:p{10,10}]' info:)" != "$(convert "$work/a.ppm" -format "%[pixel:p{$((WIDTH - 60)),10}]" info:)" ]
}
for _ in $(seq 100); do painted && break; sleep 0.1; done
xdotool mousemove --window "$window" $((WIDTH - 13)) 11 click 1
store=$(echo "$WINEPREFIX"/drive_c/users/*/AppData/Roaming)/zoldan.ini
for _ in $(seq 600); do
  [ -f "$store" ] && break
  sleep 0.1
done
[ -f "$store" ] || fail "closing the installed game wrote no store"
grep -q '^SizeX=" 8"' "$store" || fail "the store holds: $(cat "$store")"
# Nothing but the store is left in the folder: no lock file, no copy.
left=$(cd "$(dirname "$store")" && ls -A | grep -i '^zoldan' | tr '\n' ' ')
[ "$left" = "zoldan.ini " ] || fail "beside the store: $left"
# The list of installed programs names it in Russian too (the registry reaches its file once the
# prefix's server ends).
timeout 60 wineserver -w || true
grep -qF '"DisplayName"="\x417\x43e\x43b\x44c\x434\x430\x43d"' "$WINEPREFIX/system.reg" ||
  fail "the uninstall entry is not named \"Зольдан\": $(grep -F '"DisplayName"' "$WINEPREFIX/system.reg" | tail -1)"
echo "installed into C:\\Zoldan, started from the Start menu, closed; store written"
