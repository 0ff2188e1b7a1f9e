#!/usr/bin/env bash
# Starts an installed game through its launcher and checks that it runs from its program folder
# and closes normally, writing its settings.
set -eu
launcher=$1
fail() { echo "FAIL: $*"; exit 1; }
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$config" "$launcher" >"$config/out" 2>&1 &
pid=$!
# SIGTERM once the game catches it (and SIGINT and SIGHUP), as it does before its window loads.
catches() { [ $((0x$(awk '/^SigCgt:/ { print $2 }' /proc/$pid/status 2>/dev/null || echo 0) & 0x4003)) = $((0x4003)) ]; }
for _ in $(seq 600); do catches && break; sleep 0.1; done
kill -TERM $pid
wait $pid || fail "$launcher did not close normally (status $?): $(cat "$config/out")"
grep -q 'Rang=" 0"' "$config/zoldan.ini" || fail "$launcher wrote no settings"
