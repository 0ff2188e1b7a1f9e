#!/usr/bin/env bash
# Builds the Debian package and checks its contents and computed dependencies.
set -eu
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$out" >/dev/null) || fail "cpack failed"
deb=$(ls "$out"/zoldan_*.deb)
contents=$(dpkg-deb -c "$deb")
for path in ./usr/lib/zoldan/zoldan ./usr/lib/zoldan/libzoldan_sound.so ./usr/lib/zoldan/ding.wav ./usr/lib/zoldan/explode.wav \
            ./usr/share/applications/org.zoldan.Zoldan.desktop ./usr/share/metainfo/org.zoldan.Zoldan.metainfo.xml \
            ./usr/share/icons/hicolor/16x16/apps/org.zoldan.Zoldan.png ./usr/share/icons/hicolor/32x32/apps/org.zoldan.Zoldan.png; do
  grep -q " $path\$" <<<"$contents" || fail "$path not in the package"
done
grep -q ' ./usr/bin/zoldan -> ../lib/zoldan/zoldan$' <<<"$contents" || fail "no bin/zoldan link in the package"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libqt6multimedia6 libc6 libstdc++6; do
  grep -q "$lib" <<<"$depends" || fail "dependency $lib not computed: $depends"
done
echo "debian package: 1 passed, 0 failed"
