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

# The loudest sample the device has written since it last opened (it starts
# its file again at each opening); the music starts when the table opens.
loudest() {
  od -An -v -tf4 "$dir/played.raw" 2>/dev/null |
    awk '{ for (i = 1; i <= NF; ++i) { v = $i < 0 ? -$i : $i; if (v > m) m = v } } END { print m + 0 }'
}

# Once with no desktop environment, once as on GNOME, where Qt loads its GTK
# platform theme and starts GTK inside the game (when the theme is there:
# without it, the second run is the first again).
status=0
for desktop in none GNOME; do
  rm -f "$dir/played.raw"
  (ulimit -v 300000 && exec env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u DESKTOP_SESSION \
    -u QT_QPA_PLATFORMTHEME -u NO_AT_BRIDGE -u GDK_GL XDG_CURRENT_DESKTOP="$desktop" DISPLAY=":$display" \
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/played.raw" XDG_RUNTIME_DIR="$dir" "$exe") \
    >"$dir/out" 2>"$dir/err" </dev/null &
  game=$!
  heard=no
  for _ in $(seq 40); do
    sleep 0.5
    if ! kill -0 "$game" 2>/dev/null; then
      wait "$game"
      echo "desktop $desktop: the game ended under the limit (status $?); stderr:"
      cat "$dir/err"
      game=""
      exit 1
    fi
    if [ "$(loudest | awk '{ print ($1 > 0.01) ? "yes" : "no" }')" = yes ]; then
      heard=yes
      break
    fi
  done
  kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  game=""
  if [ "$heard" != yes ]; then
    echo "desktop $desktop: no music within 20 s under the limit"
    status=1
  fi
  if grep -q '^naipera:' "$dir/err"; then
    echo "desktop $desktop: stderr was:"
    cat "$dir/err"
    status=1
  fi
done
exit $status
