#!/usr/bin/env bash
# Installs the built game into a fresh prefix and checks what a desktop needs of it.
set -eu
build=$1
source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
program="$prefix/lib/zoldan"
for f in zoldan libzoldan_sound.so ding.wav explode.wav; do [ -f "$program/$f" ] || fail "$program/$f missing"; done
[ -x "$program/zoldan" ] || fail "the game is not executable"
[ -L "$prefix/bin/zoldan" ] || fail "bin/zoldan is not a link"
[ "$(readlink -f "$prefix/bin/zoldan")" = "$(readlink -f "$program/zoldan")" ] || fail "bin/zoldan points elsewhere"
for size in 16 32; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/org.zoldan.Zoldan.png"
  file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "icon $size: $(file "$icon")"
done
desktop-file-validate "$prefix/share/applications/org.zoldan.Zoldan.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/org.zoldan.Zoldan.metainfo.xml" >/dev/null || fail "metainfo"

# Started through the link, the game runs from its program folder and closes normally.
config=$(mktemp -d)
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$config" "$prefix/bin/zoldan" &
pid=$!
sleep 1
kill -TERM $pid
wait $pid || fail "the installed game did not close normally"
grep -q 'Rang=" 0"' "$config/zoldan.ini" || fail "the installed game wrote no settings"
rm -rf "$config"
echo "install tree: 1 passed, 0 failed"
