#!/bin/sh
# The game's sound through a private PipeWire (with pipewire-pulse and
# WirePlumber) into a null sink whose monitor is recorded: the music is heard,
# a coin after a win, and both again after the sound server has been killed
# and started again while the game plays. The game is played as a player
# would, by clicks on a private X server: one credit, "Repartir", "Cambiar"
# with no card marked, "Aceptar", until a hand wins.
exe="$1"
dir=$(mktemp -d)
pids=""
game=""
recorder=""
# Everything this test started ends with it, also when it is itself ended
# (a time limit): asked first, then made to.
cleanup() {
  for pid in $game $recorder $pids; do kill "$pid" 2>/dev/null; done
  sleep 0.5
  for pid in $game $recorder $pids; do kill -9 "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
fail() {
  echo "$*"
  for log in "$dir"/*.log; do echo "--- $log"; tail -5 "$log"; done
  exit 1
}

. "$2/pinned_desktop.sh"
pin_desktop plain
export XDG_RUNTIME_DIR="$dir/run" XDG_CONFIG_HOME="$dir/config" PULSE_SERVER="unix:$dir/run/pulse/native"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/pipewire/pipewire.conf.d"
chmod 700 "$XDG_RUNTIME_DIR"
# The sink exists from the server's start, so that it is there again after a restart.
cat >"$XDG_CONFIG_HOME/pipewire/pipewire.conf.d/naipera-sink.conf" <<'CONF'
context.objects = [
  { factory = adapter
    args = {
      factory.name = support.null-audio-sink
      node.name = naipera-sink
      media.class = Audio/Sink
      audio.position = [ FL FR ]
      priority.session = 2000
    }
  }
]
CONF

start_server() {
  pipewire >"$dir/pipewire.log" 2>&1 &
  server_pids=$!
  sleep 0.3
  wireplumber >"$dir/wireplumber.log" 2>&1 &
  server_pids="$server_pids $!"
  pipewire-pulse >"$dir/pipewire-pulse.log" 2>&1 &
  server_pids="$server_pids $!"
  pids="$pids $server_pids"
  for _ in $(seq 100); do
    pactl list short sinks 2>/dev/null | grep -q naipera-sink && return 0
    sleep 0.1
  done
  fail "the sound server did not start"
}
record() {
  kill "$recorder" 2>/dev/null
  # A short latency, so that what was played reaches the file at once.
  parec -d naipera-sink.monitor --latency-msec=50 --format=s16le --rate=44100 --channels=2 \
    >"$dir/$1.raw" 2>"$dir/parec.log" &
  recorder=$!
}
# Bytes recorded so far into recording $1, whole frames.
recorded() {
  echo $(( $(stat -c %s "$dir/$1.raw") / 4 * 4 ))
}
# The loudest sample of recording $1 from byte $2 on, out of 32767.
loudest_since() {
  tail -c +$(($2 + 1)) "$dir/$1.raw" | od -An -v -td2 |
    awk '{ for (i = 1; i <= NF; ++i) { v = $i < 0 ? -$i : $i; if (v > m) m = v } } END { print m + 0 }'
}
# Waits up to $3 half seconds for recording $1 to be louder than $2 from
# byte $4 on.
heard() {
  for _ in $(seq "$3"); do
    sleep 0.5
    [ "$(loudest_since "$1" "$4")" -gt "$2" ] && return 0
  done
  return 1
}

# WirePlumber needs a session bus; a private one.
dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$dir/bus" 4>"$dir/bus.pid"
pids="$pids $(cat "$dir/bus.pid")"
DBUS_SESSION_BUS_ADDRESS=$(cat "$dir/bus")
export DBUS_SESSION_BUS_ADDRESS

start_server
pactl set-default-sink naipera-sink
record before

Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$dir/display" 2>"$dir/xvfb.log" &
pids="$pids $!"
for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$dir/display")"
env -u SDL_AUDIODRIVER -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$exe" >"$dir/game.log" 2>&1 &
game=$!

# The music peaks at 0.31 of full scale over the whole tune, the coin sounds
# at 0.6 and 0.7: a coin is told from the music by a peak above 0.46.
music=150
coin=15000
heard before $music 30 0 || fail "no music before the restart"

window=""
for _ in $(seq 50); do
  window=$(xdotool search --onlyvisible --name '^Naipera$' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || fail "no table window"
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
