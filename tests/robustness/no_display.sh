#!/bin/sh
# Starts the program with no display at all, and with platforms that need one:
# each time one line on stderr naming the cause, nothing on stdout, and a
# plain non-zero exit, not an abort.
exe="$1"
status=0
for platform in "" xcb wayland "wayland;xcb"; do
  out=$(mktemp) err=$(mktemp)
  if [ -n "$platform" ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="$platform" "$exe" >"$out" 2>"$err" </dev/null
  else
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$exe" >"$out" 2>"$err" </dev/null
  fi
  rc=$?
  lines=$(wc -l <"$err")
  if [ "$rc" -eq 0 ] || [ "$rc" -ge 128 ]; then
    echo "platform '$platform': exit status $rc, expected a plain failure"; status=1
  fi
  if [ "$lines" -ne 1 ] || ! grep -q '^naipera: no display found (DISPLAY and WAYLAND_DISPLAY are unset)$' "$err"; then
    echo "platform '$platform': stderr was:"; cat "$err"; status=1
  fi
  if [ -s "$out" ]; then
    echo "platform '$platform': stdout was:"; cat "$out"; status=1
  fi
  rm -f "$out" "$err"
done
exit $status
