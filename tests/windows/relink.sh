#!/usr/bin/env bash
# Links the game's objects again, into a folder of its own and at a later second than the build
# did: the two executables are the same, byte for byte, so nothing of the moment of the build
# goes into it.
#   relink.sh BUILD_DIR
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$build"
link=$(grep -e ' -o zoldan.exe ' CMakeFiles/zoldan.dir/link.txt) || { echo "FAIL: no link command in $build"; exit 1; }
link=${link/ -o zoldan.exe / -o $work/zoldan.exe }
link=${link/--out-implib,libzoldan.dll.a/--out-implib,$work/libzoldan.dll.a}
built=$(stat -c %Y zoldan.exe)
while [ "$(date +%s)" -le "$built" ]; do sleep 0.2; done
eval "$link"
if cmp zoldan.exe "$work/zoldan.exe"; then echo "the same $(stat -c %s zoldan.exe) bytes"
else echo "FAIL: the game linked again differs"; exit 1; fi
