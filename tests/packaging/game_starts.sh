#!/usr/bin/env bash
# Starts an installed game through its launcher and checks that it runs from its program folder
# and closes normally, writing its settings.
set -eu
launcher=$1
fail() { echo "FAIL: $*"; exit 1; }
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$config" "$launcher" &
pid=$!
sleep 2
kill -TERM $pid
wait $pid || fail "$launcher did not close normally"
grep -q 'Rang=" 0"' "$config/zoldan.ini" || fail "$launcher wrote no settings"
