#!/usr/bin/env bash
# Installs the built game into a fresh prefix and checks what a desktop needs of it.
set -eu
build=$1
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
program="$prefix/lib/zoldan"
for f in zoldan libzoldan_sound.so ding.wav explode.wav; do [ -f "$program/$f" ] || fail "$program/$f missing"; done
[ -x "$program/zoldan" ] || fail "the game is not executable"
[ -L "$prefix/bin/zoldan" ] || fail "bin/zoldan is not a link"
[ "$(readlink -f "$prefix/bin/zoldan")" = "$(readlink -f "$program/zoldan")" ] || fail "bin/zoldan points elsewhere"
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/org.zoldan.zoldan.png"
  file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "icon $size: $(file "$icon")"
done
for page in man/man6/zoldan.6 man/ru/man6/zoldan.6; do [ -f "$prefix/share/$page" ] || fail "$page missing"; done
"$here/game_starts.sh" "$prefix/bin/zoldan"
echo "install tree: 1 passed, 0 failed"
