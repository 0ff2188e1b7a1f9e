# Sourced by the test scripts that start processes of their own. A child that has ended is reaped
# at once, and on a busy machine its number soon belongs to another process (another test's game,
# server or Wine program): a clean-up signals only a child that is still this script's own.
ours() { [ "$(ps -o ppid= -p "$1" 2>/dev/null | tr -d ' ')" = "$$" ]; }
signal_ours() {   # signal pid...
  local signal=$1 p
  shift
  for p in "$@"; do ours "$p" && kill "$signal" "$p" 2>/dev/null; done
  return 0
}
