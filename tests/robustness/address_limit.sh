#!/bin/sh
# The game under a 300 MB address-space limit (ulimit -v 300000), on a private
# X server, with SDL's disk driver standing in for the sound card: the music
# must be heard, and nothing said about the sound on stderr. (What the game
# reserves without using, not what it uses, is what such a limit meets.)
exe="$1"
dir=$(mktemp -d)
xvfb=""
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$dir/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$dir/display" ] && break
  sleep 0.1
done
display=$(cat "$dir/display")
if [ -z "$display" ]; then
  echo "the X server did not start"
  exit 1
fi

# No desktop environment: a GNOME one loads Qt's GTK platform theme, and
# with GTK inside it the game does not start under this limit.
(ulimit -v 300000 && exec env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION \
  -u QT_QPA_PLATFORMTHEME DISPLAY=":$display" SDL_AUDIODRIVER=disk \
  SDL_DISKAUDIOFILE="$dir/played.raw" XDG_RUNTIME_DIR="$dir" "$exe") >"$dir/out" 2>"$dir/err" </dev/null &
game=$!

# The loudest sample the device has written since it last opened (it starts
# its file again at each opening); the music starts when the table opens.
loudest() {
  od -An -v -tf4 "$dir/played.raw" 2>/dev/null |
    awk '{ for (i = 1; i <= NF; ++i) { v = $i < 0 ? -$i : $i; if (v > m) m = v } } END { print m + 0 }'
}
heard=no
for _ in $(seq 40); do
  sleep 0.5
  if ! kill -0 "$game" 2>/dev/null; then
    echo "the game ended under the limit; stderr:"
    cat "$dir/err"
    exit 1
  fi
  if [ "$(loudest | awk '{ print ($1 > 0.01) ? "yes" : "no" }')" = yes ]; then
    heard=yes
    break
  fi
done
status=0
if [ "$heard" != yes ]; then
  echo "no music within 20 s under the limit"
  status=1
fi
if grep -q '^naipera:' "$dir/err"; then
  echo "stderr was:"
  cat "$dir/err"
  status=1
fi
exit $status
