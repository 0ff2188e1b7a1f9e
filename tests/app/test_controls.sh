#!/usr/bin/env bash
# The shipped game holds no test control: none of the symbols the testing library defines, and
# nothing in a hooks namespace that tests could steer.
#   test_controls.sh NM GAME TESTING_LIBRARY
set -u
nm=$1 game=$2 library=$3
game_symbols=$("$nm" -C --defined-only "$game") || { echo "FAIL: $nm cannot read $game"; exit 1; }
# A stripped game would pass any check below.
grep -q 'frmGame::NewGame' <<<"$game_symbols" || { echo "FAIL: $game has no symbol table to check"; exit 1; }
# The testing library's own functions and data: its strong symbols in our namespace.
controls=$("$nm" -C --defined-only "$library" | awk '$2 ~ /^[TDBR]$/ { $1 = ""; $2 = ""; sub(/^  /, ""); print }' |
           grep '^tk::' | sort -u)
[ -n "$controls" ] || { echo "FAIL: no controls found in $library"; exit 1; }
failed=0
while IFS= read -r symbol; do
  if grep -qF " $symbol" <<<"$game_symbols"; then
    echo "FAIL: the game holds the test control $symbol"
    failed=1
  fi
done <<<"$controls"
if hooks=$(grep -E ' tk::hooks::' <<<"$game_symbols"); then
  echo "FAIL: the game holds hooks for tests:"
  echo "$hooks"
  failed=1
fi
[ $failed = 0 ] && echo "ok: $(wc -l <<<"$controls") test controls, none in the game"
exit $failed
