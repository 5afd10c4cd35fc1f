# Sourced by the desktop tests of the game's sound: a private PipeWire (with
# pipewire-pulse and WirePlumber, on a private session bus) into a null sink
# whose monitor is recorded, and a private X server. The sourcing script sets
# `dir` (its temporary folder) and `exe`, and calls start_bus first.
pids=""
game=""
recorder=""
server_pids=""
# Everything the test started ends with it, also when it is itself ended
# (a time limit): asked first, then made to. A stopped server is let go on
# first, so that it can end.
cleanup() {
  for pid in $server_pids; do kill -CONT "$pid" 2>/dev/null; done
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

. "$(dirname "$0")/pinned_desktop.sh"
pin_desktop plain
# WirePlumber keeps what it restores (volumes, default sinks) in the state
# folder: one of its own, so that no other run's state reaches this one.
export XDG_RUNTIME_DIR="$dir/run" XDG_CONFIG_HOME="$dir/config" XDG_STATE_HOME="$dir/state"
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

# WirePlumber needs a session bus; a private one.
start_bus() {
  dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$dir/bus" 4>"$dir/bus.pid"
  pids="$pids $(cat "$dir/bus.pid")"
  DBUS_SESSION_BUS_ADDRESS=$(cat "$dir/bus")
  export DBUS_SESSION_BUS_ADDRESS
}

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
# The music peaks at 0.31 of full scale over the whole tune, the coin sounds
# at 0.6 and 0.7: a coin is told from the music by a peak above 0.46.
music=150
coin=15000

start_display() {
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$dir/display" 2>"$dir/xvfb.log" &
  pids="$pids $!"
  for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
  DISPLAY=":$(cat "$dir/display")"
  export DISPLAY
}
start_game() {
  env -u SDL_AUDIODRIVER -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$exe" >"$dir/game.log" 2>&1 &
  game=$!
}
# Sets `window` to the table's window.
find_table() {
  window=""
  for _ in $(seq 50); do
    window=$(xdotool search --onlyvisible --name '^Naipera$' 2>/dev/null | head -1)
    [ -n "$window" ] && return 0
    sleep 0.2
  done
  fail "no table window"
}
