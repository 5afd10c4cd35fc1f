#!/bin/sh
# "Salir" while the sound server hangs: a private PipeWire (with WirePlumber
# and pipewire-pulse) plays the game's music, then all three are stopped with
# SIGSTOP, as a server that hangs on a device, and the table is closed with
# the menu's shortcut. The game must end soon after, with 0, although SDL
# cannot close the sound device; the servers are let go on afterwards.
exe="$1"
dir=$(mktemp -d)
. "$2/private_sound_server.sh"
export PULSE_SERVER="unix:$dir/run/pulse/native"

start_bus
start_server
record playing
start_display
start_game
find_table
heard playing $music 30 0 || fail "no music"

for pid in $server_pids; do kill -STOP "$pid"; done
sleep 0.5
xdotool windowfocus --sync "$window"
started=$(date +%s%N)
xdotool key ctrl+q
# The game's own limit is a second after the table closes; three are given
# here, so that a busy machine does not fail the test.
for _ in $(seq 30); do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$game" 2>/dev/null && fail "the game was still running 3 s after \"Salir\" with the sound server stopped"
ended=$(date +%s%N)
wait "$game"
code=$?
game=""
echo "the game ended $(( (ended - started) / 1000000 )) ms after \"Salir\", with $code"
[ "$code" -eq 0 ] || fail "the game ended with $code"
exit 0
