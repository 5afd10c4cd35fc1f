#!/bin/sh
# Runs a command on a desktop of its own: a private D-Bus session with its
# accessibility bus up (Qt's bridge and screen readers meet there), and an X
# server in memory, with no desktop environment (pinned_desktop.sh). Everything
# it starts ends with the session. Keys do not repeat on it: a busy machine may
# hold a key that xdotool taps long enough for the server to repeat it.
# The session's runtime folder is its own too: the accessibility bus's socket
# is made there, and in a shared one (~/.cache when XDG_RUNTIME_DIR is unset)
# a second desktop beside this one would take it over.
set -eu
. "$(dirname "$0")/pinned_desktop.sh"
pin_desktop plain
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
trap 'exit 1' INT TERM HUP
dbus-run-session -- sh -c '
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset -nolisten tcp -ardelay 30000" "$@"' private_desktop "$@"
