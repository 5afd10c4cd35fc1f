#!/bin/sh
# The game's sound through a private PipeWire (with pipewire-pulse and
# WirePlumber) into a null sink whose monitor is recorded: the game started
# ten seconds before the sound server, the music is heard once the server is
# there, a coin after a win, and both again after the sound server has been
# killed and started again while the game plays. The game is played as a player
# would, by clicks on a private X server: one credit, "Repartir", "Cambiar"
# with no card marked, "Aceptar", until a hand wins.
exe="$1"
dir=$(mktemp -d)
. "$2/private_sound_server.sh"
export PULSE_SERVER="unix:$dir/run/pulse/native"

# The game starts first, as at a login where the sound server comes later:
# it plays on SDL's dummy driver and says nothing about the missing sound.
start_bus
start_display
start_game
find_table
sleep 10
start_server
pactl set-default-sink naipera-sink
record before
heard before $music 20 0 || fail "no music within 10 s of the sound server's start"
if grep -q ALSA "$dir/game.log" || [ "$(wc -l <"$dir/game.log")" -gt 1 ]; then
  fail "the game complained on standard error: $(head -3 "$dir/game.log")"
fi

# Places are given in the table's client area, below its menu bar: 422
# pixels high.
height=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { split($2, g, "x"); print g[2] }')
top=$((height - 422))
click() {
  xdotool mousemove --window "$window" "$1" $((top + $2)) click 1
  sleep 0.2
}
# Hands of one credit until one wins: the coin is then heard.
play_until_a_win() {
  # About one hand in eight wins; a hundred make a miss unlikely (3e-6).
  for _ in $(seq 100); do
    from=$(recorded "$1")
    click 36 236   # bet 1
    click 488 72   # "Repartir"
    click 488 112  # "Cambiar", nothing marked
    # The coin starts with the draw (its timer ticks after 1 ms).
    if heard "$1" $coin 2 "$from"; then
      click 488 32  # "Aceptar"
      return 0
    fi
    click 488 32    # "Aceptar"
  done
  return 1
}
play_until_a_win before || fail "no coin heard before the restart"

# The server killed under the playing music, and started again.
for pid in $server_pids; do kill -9 "$pid"; done
kill "$recorder" 2>/dev/null
sleep 1
start_server
record after
# The server itself needs a moment before it links a stream to the sink (on
# a busy machine seconds); the game tries again every second.
heard after $music 20 0 || fail "no music within 10 s of the restart"
play_until_a_win after || fail "no coin heard after the restart"
kill -0 "$game" 2>/dev/null || fail "the game ended"
exit 0
