#!/bin/sh
# Starts the program with no display at all, with platforms that need one, and
# with displays that are named but cannot be reached: each time one line on
# stderr naming the cause, nothing on stdout, and a plain exit status of 1,
# not an abort.
exe="$1"
status=0
unset_line='naipera: no display found (DISPLAY and WAYLAND_DISPLAY are unset)'
run() {
  expected=$1
  shift
  out=$(mktemp) err=$(mktemp)
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" "$exe" >"$out" 2>"$err" </dev/null
  rc=$?
  lines=$(wc -l <"$err")
  if [ "$rc" -ne 1 ]; then
    echo "'$*': exit status $rc, expected 1"; status=1
  fi
  if [ "$lines" -ne 1 ] || [ "$(cat "$err")" != "$expected" ]; then
    echo "'$*': stderr was:"; cat "$err"; status=1
  fi
  if [ -s "$out" ]; then
    echo "'$*': stdout was:"; cat "$out"; status=1
  fi
  rm -f "$out" "$err"
}
for platform in xcb wayland "wayland;xcb"; do
  run "$unset_line" QT_QPA_PLATFORM="$platform"
done
run "$unset_line"
# No X server listens on display 9876, no compositor at that socket.
run 'naipera: cannot connect to the display (DISPLAY=:9876, WAYLAND_DISPLAY unset)' DISPLAY=:9876
run 'naipera: cannot connect to the display (DISPLAY=:9876, WAYLAND_DISPLAY unset)' DISPLAY=:9876 QT_QPA_PLATFORM=xcb
run 'naipera: cannot connect to the display (DISPLAY unset, WAYLAND_DISPLAY=naipera-nowhere)' \
  WAYLAND_DISPLAY=naipera-nowhere XDG_RUNTIME_DIR=/nonexistent QT_QPA_PLATFORM=wayland
run 'naipera: cannot connect to the display (DISPLAY=:9876, WAYLAND_DISPLAY=naipera-nowhere)' \
  DISPLAY=:9876 WAYLAND_DISPLAY=naipera-nowhere XDG_RUNTIME_DIR=/nonexistent XDG_SESSION_TYPE=wayland
# A Wayland session with nothing at its socket, where Qt ignores the session
# (GNOME's) and where it follows it.
for desktop in GNOME KDE; do
  run 'naipera: cannot connect to the display (DISPLAY unset, WAYLAND_DISPLAY=naipera-nowhere)' \
    WAYLAND_DISPLAY=naipera-nowhere XDG_RUNTIME_DIR=/nonexistent XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=$desktop
done
exit $status
