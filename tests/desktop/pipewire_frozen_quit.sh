#!/bin/sh
# Quitting while the sound server hangs: a private PipeWire (with WirePlumber
# and pipewire-pulse) plays the game's music, then all three are stopped with
# SIGSTOP, as a server that hangs on a device, and the game is told to end:
# by "Salir" (the menu's shortcut), and in a second game by SIGTERM. Each
# must end soon after, with 0, although SDL cannot close the sound device;
# the servers are let go on between the two.
exe="$1"
dir=$(mktemp -d)
. "$2/private_sound_server.sh"
export PULSE_SERVER="unix:$dir/run/pulse/native"

start_bus
start_server
pactl set-default-sink naipera-sink
start_display

# quit_while_frozen HOW: plays a game until its music is heard, stops the
# servers, ends the game by HOW ("salir" or "term"), and lets the servers go on.
quit_while_frozen() {
  record "$1"
  start_game
  find_table
  heard "$1" $music 30 0 || fail "$1: no music"
  for pid in $server_pids; do kill -STOP "$pid"; done
  sleep 0.5
  started=$(date +%s%N)
  if [ "$1" = salir ]; then
    xdotool windowfocus --sync "$window" key ctrl+q
  else
    kill -TERM "$game"
  fi
  # The game's own limit is a second after the table closes; three are
  # given here, so that a busy machine does not fail the test.
  for _ in $(seq 30); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game" 2>/dev/null && fail "$1: the game was still running 3 s later with the sound server stopped"
  ended=$(date +%s%N)
  wait "$game"
  code=$?
  game=""
  echo "$1: the game ended $(( (ended - started) / 1000000 )) ms later, with $code"
  [ "$code" -eq 0 ] || fail "$1: the game ended with $code"
  for pid in $server_pids; do kill -CONT "$pid"; done
}
quit_while_frozen salir
quit_while_frozen term
exit 0
