#!/usr/bin/env bash
# Runs a Windows test program under Wine on a virtual screen of its own, in the build's prefix.
set -u
prefix=$1
shift
work=$(mktemp -d)
Xvfb -r -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
XDG_CONFIG_HOME="$work" ZOLDAN_WINEPREFIX=$prefix "$(dirname "$0")/../../tools/wine/run" "$@"
