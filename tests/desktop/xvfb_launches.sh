#!/usr/bin/env bash
# Twenty launches of the game on a plain Xvfb as xvfb-run starts it, which
# resets whenever its last client leaves: every launch connects and runs, none
# is refused, and each opens one connection only, Qt's (a connection of the
# game's own that ends before Qt's begins lets the server reset under Qt).
# Each launch waits for the game's connection in the server's audit log, lets
# the game run half a second, then ends it, so that the next one starts on a
# server that has just reset.
exe="$1"
for tool in xvfb-run; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/install-deps test installs it"; exit 1; }
done
if [ -z "${NAIPERA_ON_XVFB:-}" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  NAIPERA_ON_XVFB="$work" xvfb-run -a -e "$work/xvfb.log" -s "-audit 4" bash "$0" "$@"
  exit $?
fi
work="$NAIPERA_ON_XVFB"
log="$work/xvfb.log"
. "$2/pinned_desktop.sh"
pin_desktop plain
unset WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE
export XDG_RUNTIME_DIR="$work/run" SDL_AUDIODRIVER=dummy
mkdir -m 700 "$XDG_RUNTIME_DIR"
status=0
launches=20

. "$2/waiting.sh"
connected_or_ended() { grep -q "connected from local host ( .*pid=$pid )" "$log" || ! kill -0 "$pid" 2>/dev/null; }

refused=0
for launch in $(seq "$launches"); do
  "$exe" >"$work/out" 2>"$work/err" </dev/null &
  pid=$!
  wait_for 100 connected_or_ended
  sleep 0.5
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    wait "$pid" 2>/dev/null
  else
    wait "$pid"
    echo "launch $launch ended by itself with status $?"
    refused=$((refused + 1))
  fi
  connections=$(grep -c "connected from local host ( .*pid=$pid )" "$log")
  if [ "$connections" -ne 1 ]; then echo "launch $launch: $connections connections to the X server"; status=1; fi
  if [ -s "$work/err" ]; then echo "launch $launch: stderr was:"; cat "$work/err"; status=1; fi
done
if [ "$refused" -ne 0 ]; then echo "$refused of $launches launches refused"; status=1; fi
exit $status
