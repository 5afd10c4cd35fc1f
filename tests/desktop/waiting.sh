# Sourced by the desktop tests.
# wait_for TENTHS COMMAND...: runs the command every tenth of a second until it
# succeeds; fails when it has not after that many tries.
wait_for() {
  tries=$1
  shift
  while ! "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}
