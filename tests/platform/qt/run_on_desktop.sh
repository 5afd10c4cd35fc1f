#!/bin/sh
# Runs a test program on a desktop of its own: a private D-Bus session with
# the accessibility bus started (Qt's bridge to screen readers joins it only
# once it is there) and an X server in memory (Xvfb).
set -e
exec dbus-run-session -- sh -c '
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"' run_on_desktop "$@"
