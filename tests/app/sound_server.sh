# Sourced by the tests that listen to the real game: a PulseAudio server of the test's own with
# a null sink, its runtime folder in $work/run. Needs $work and fail.

until_true() {   # command...; the machine may be busy with the rest of the suite
  local deadline=$((SECONDS + 30))
  while [ $SECONDS -lt $deadline ]; do "$@" && return 0; sleep 0.05; done
  "$@"
}

start_sound_server() {
  mkdir -m 700 "$work/run"
  export XDG_RUNTIME_DIR="$work/run"
  unset PULSE_SERVER
  pulseaudio -D -n --system=false --exit-idle-time=-1 --disallow-exit -L 'module-null-sink sink_name=nul' \
    -L module-native-protocol-unix >"$work/pulse.log" 2>&1 || fail "no sound server: $(cat "$work/pulse.log")"
  until_true test -S "$XDG_RUNTIME_DIR/pulse/native" || fail "the sound server has no socket"
}
stop_sound_server() { XDG_RUNTIME_DIR="$work/run" pulseaudio --kill >/dev/null 2>&1; }
