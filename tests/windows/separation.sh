#!/usr/bin/env bash
# Keeps the two sets of names apart: a file that includes a system header of Windows includes no
# project header but those of native/ (which hold only plain C++ types), no native header
# includes another project header, and the game's own folders know no platform.
#   separation.sh SOURCE_DIR
set -eu
cd "$1"
status=0
system='#include <(windows|winuser|wingdi|winreg|mmsystem|shlobj|shellapi|dwmapi|commctrl|objbase|shlwapi)\.h>'
for f in $(git ls-files 'toolkit/windows/*' 'tests/windows/*' | grep -E '\.(h|cpp)$'); do
  if grep -qE "$system" "$f"; then
    if grep -E '^#include "' "$f" | grep -vqE '^#include "(toolkit/windows/)?native/[A-Za-z]+\.h"'; then
      echo "$f: includes a Windows header and a project header outside native/:"
      grep -E '^#include "' "$f" | grep -vE '^#include "(toolkit/windows/)?native/[A-Za-z]+\.h"'
      status=1
    fi
  fi
  case "$f" in
    */native/*.h)
      if grep -E '^#include "' "$f" | grep -vqE '^#include "(toolkit/windows/)?native/[A-Za-z]+\.h"'; then
        echo "$f: a native header includes a project header"
        status=1
      fi ;;
  esac
done
if git grep -nE '_WIN32|_WIN64|__MINGW|_MSC_VER|__linux|__unix|__APPLE__|<windows\.h>|<Q[A-Z]' -- game settings caption; then
  echo "game/, settings/ and caption/ must know no platform"
  status=1
fi
exit $status
