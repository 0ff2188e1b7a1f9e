#!/usr/bin/env bash
# The desktop entry and the AppStream metadata pass their own checkers without a remark.
set -eu
dir=$1
fail() { echo "FAIL: $*"; exit 1; }
out=$(desktop-file-validate "$dir/org.zoldan.zoldan.desktop" 2>&1) || fail "desktop entry: $out"
[ -z "$out" ] || fail "desktop entry: $out"
# Offline: the screenshot's address is not fetched.
out=$(appstreamcli validate --pedantic --no-net --no-color "$dir/org.zoldan.zoldan.metainfo.xml" 2>&1) || fail "metainfo: $out"
! grep -Eq '^\s*[EWIP]: ' <<<"$out" || fail "metainfo: $out"
echo "desktop metadata: 1 passed, 0 failed"
