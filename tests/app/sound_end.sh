#!/usr/bin/env bash
# Processes that end with a sound in flight end cleanly. The multimedia library's teardown at the
# exit closed its audio server connection beneath that connection's own thread: a SIGSEGV or an
# abort in the audio client library in about 1 of 300 ends. So the test ends many of them,
# several at a time, each at another moment from the request to well into the sound.
set -u
program=$1 wave=$2 rounds=${3:-400} parallel=${4:-4}
command -v pulseaudio >/dev/null || { echo "SKIP: pulseaudio is not installed"; exit 77; }
work=$(mktemp -d)
fail() { echo "FAIL: $*"; exit 1; }
. "$(dirname "$0")/sound_server.sh"
trap 'stop_sound_server; rm -rf "$work"' EXIT
start_sound_server

ends() {   # loop
  local round rc
  for round in $(seq $((rounds / parallel))); do
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 \
      "$program" "$wave" $(((round * 7 + $1 * 13) % 80)) >"$work/out$1" 2>&1
    rc=$?
    [ $rc = 0 ] || echo "loop $1, round $round: status $rc: $(tail -3 "$work/out$1" | tr '\n' ' ')"
  done
}
for loop in $(seq "$parallel"); do ends "$loop" >"$work/failed$loop" & done
wait
failed=$(cat "$work"/failed*)
[ -z "$failed" ] || fail "$(wc -l <<<"$failed") of $rounds ends were not clean: $failed"
echo "PASS: $rounds ends with a sound in flight, every one with status 0"
