#!/usr/bin/env bash
# The game on a headless Weston through Qt's Wayland plugin, in a Wayland-only
# GNOME session (no X display at all) with Qt's GTK platform theme. Weston logs the Wayland requests of its
# clients; from them: the splash shows with no decorations around it, goes,
# and then the table shows with a fixed size (minimum = maximum, so nothing to
# maximise). The game is on the accessibility bus once (GTK, which the theme
# starts inside it, stays off the bus), and the menu entry "Salir", chosen
# there, ends the game with 0 and nothing on stdout or stderr. Weston runs on
# a private Xvfb of its own, which gives it a seat (keyboard and pointer) as
# every desktop has; the game is never told of that X server.
# A second game on the same session, with an X display named as well, never
# connects to it, and ends with one line and 1 when the compositor is killed
# under it.
exe="$1"
for tool in weston Xvfb dbus-run-session dbus-send; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/install-deps test installs it"; exit 1; }
done
if [ -z "${NAIPERA_PRIVATE_BUS:-}" ]; then
  # A session bus of its own, whose accessibility bus the game joins, with a
  # runtime folder of its own, where that bus's socket is made.
  runtime=$(mktemp -d)
  trap 'rm -rf "$runtime"' EXIT
  XDG_RUNTIME_DIR="$runtime" NAIPERA_PRIVATE_BUS=1 dbus-run-session -- bash "$0" "$@" 2>&1 |
    grep -v -e '^dbus-daemon\[' -e '^SpiRegistry daemon is running'
  exit "${PIPESTATUS[0]}"
fi
status=0
fail() { echo "$*"; status=1; }

work=$(mktemp -d)
chmod 700 "$work"
weston_pid="" game_pid="" xvfb_pid="" seat_pid=""
cleanup() {
  for pid in $game_pid $weston_pid $xvfb_pid $seat_pid; do
    kill -9 "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

. "$2/pinned_desktop.sh"
pin_desktop gnome
unset DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work" WAYLAND_DISPLAY=naipera-weston XDG_SESSION_TYPE=wayland
export SDL_AUDIODRIVER=dummy QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
log="$work/weston.log"

. "$2/waiting.sh"
running() { kill -0 "$1" 2>/dev/null; }
ended() { ! running "$1"; }

a11y_bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress |
  tr -d ' ')
Xvfb -displayfd 3 -nolisten tcp 3>"$work/seat-display" 2>/dev/null &
seat_pid=$!
wait_for 100 test -s "$work/seat-display" || { echo "Xvfb for Weston's seat did not start"; exit 1; }
DISPLAY=":$(cat "$work/seat-display")" weston --backend=x11-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" \
  --no-config --idle-time=0 --log="$log" --logger-scopes=proto >/dev/null 2>&1 &
weston_pid=$!
wait_for 100 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || { echo "weston did not start"; exit 1; }

# The game's own requests, one a line: "xdg_toplevel@14.set_title("Naipera")".
# (Weston 14 writes the client's process id after its address: "(PID 123)".)
pid_part='\( (PID [0-9]*)\)\{0,1\}'
game_requests() {
  client=$(sed -n "s/.*\] client \(0x[0-9a-f]*\)$pid_part rq xdg_toplevel@[0-9]*\.set_app_id(\".*[Nn]aipera\").*/\1/p" "$log" |
    tail -n 1)
  [ -n "$client" ] && sed -n "s/.*\] client $client$pid_part rq //p" "$log"
}
# Each of the game's top-level windows in the order they appeared: its last
# title, minimum and maximum size, window geometry's size ("-" for one not
# given yet), and how many other top-level windows were there when it appeared.
toplevels() {
  game_requests | awk '
    { title = $0; sub(/^[^"]*"/, "", title); sub(/"\)$/, "", title)
      gsub(/[@.(),"]/, " ") }
    $3 == "get_toplevel" { n++; top[$7] = n; surface[$1 " " $2] = n; others[n] = live + 0; live++; next }
    $1 == "xdg_toplevel" && ($2 in top) {
      w = top[$2]
      if ($3 == "set_title") titles[w] = title
      if ($3 == "set_min_size") minimum[w] = $4 "x" $5
      if ($3 == "set_max_size") maximum[w] = $4 "x" $5
      if ($3 == "destroy") { live--; delete top[$2] }
    }
    $3 == "set_window_geometry" && (($1 " " $2) in surface) { geometry[surface[$1 " " $2]] = $6 "x" $7 }
    function shown(value) { return value == "" ? "-" : value }
    END {
      for (w = 1; w <= n; w++) print shown(titles[w]), shown(minimum[w]), shown(maximum[w]), shown(geometry[w]), others[w]
    }'
}
table_shown() { toplevels | grep -q '^Naipera \([0-9]*x[0-9]*\) \1 '; }

# The splash, then the table, then Juego, Salir.
"$exe" >"$work/out" 2>"$work/err" </dev/null &
game_pid=$!
if wait_for 200 table_shown; then
  splash=$(toplevels | head -n 1) table=$(toplevels | tail -n 1)
  set -- $splash
  [ "$2" != - ] && [ "$2" = "$4" ] || fail "the splash has decorations (title minimum maximum geometry others): $splash"
  set -- $table
  [ "$(toplevels | wc -l)" -eq 2 ] && [ "$5" -eq 0 ] || fail "not the splash, then the table alone:"$'\n'"$(toplevels)"
else
  fail "no table on Wayland (title minimum maximum geometry others):"$'\n'"$(toplevels)"
fi

# Chooses an entry of the table's menus through the accessibility bus, going
# down one accessible at a time: the program, the window, its menu bar, the
# menu, its pop-up, the entry. (Every accessible a screen reader could list is
# a round trip on the bus; the table alone has some two hundred.)
a11y() { dbus-send --bus="$a11y_bus" --print-reply "$@" 2>/dev/null; }
children() {
  a11y --dest="$1" "$2" org.a11y.atspi.Accessible.GetChildren |
    awk '/string "/ { b = $2 } /object path "/ { print b, $3 }' | tr -d '"'
}
role() { a11y --dest="$1" "$2" org.a11y.atspi.Accessible.GetRoleName | sed -n 's/^ *string "\(.*\)"$/\1/p'; }
name() {
  a11y --dest="$1" "$2" org.freedesktop.DBus.Properties.Get string:org.a11y.atspi.Accessible string:Name |
    sed -n 's/.*variant *string "\(.*\)"$/\1/p'
}
# The first child of this role (and name, when one is given), as "bus path".
child() {
  children "$1" "$2" | while read -r bus path; do
    if [ "$(role "$bus" "$path")" = "$3" ] && { [ -z "${4:-}" ] || [ "$(name "$bus" "$path")" = "$4" ]; }; then
      echo "$bus $path"
      break
    fi
  done
}
choose_menu_entry() {
  at="org.a11y.atspi.Registry /org/a11y/atspi/accessible/root"
  for step in "application" "frame:Naipera" "menu bar" "menu item:$1" "popup menu" "menu item:$2"; do
    at=$(child $at "${step%%:*}" "$(case $step in *:*) echo "${step#*:}" ;; esac)")
    [ -n "$at" ] || return 1
  done
  a11y --dest="${at% *}" "${at#* }" org.a11y.atspi.Action.DoAction int32:0 >/dev/null
}
applications=$(children org.a11y.atspi.Registry /org/a11y/atspi/accessible/root | wc -l)
[ "$applications" -eq 1 ] || fail "the game is on the accessibility bus $applications times"
wait_for 50 choose_menu_entry Juego Salir || fail "no menu entry Juego, Salir on the accessibility bus"
if wait_for 100 ended "$game_pid"; then
  wait "$game_pid"
  rc=$?
  [ "$rc" -eq 0 ] || fail "Juego, Salir on Wayland: exit status $rc"
  [ -s "$work/err" ] && fail "stderr on Wayland:"$'\n'"$(cat "$work/err")"
  [ -s "$work/out" ] && fail "stdout on Wayland:"$'\n'"$(cat "$work/out")"
else
  fail "the game did not end after Juego, Salir"
fi
game_pid=""

# Both displays named, as in a Wayland session with Xwayland: the game goes
# to Wayland and never connects to the X server (where a compositor would
# start Xwayland for it). Then the compositor is killed under the game: one
# line and 1, not a signal.
Xvfb -displayfd 3 -nolisten tcp -audit 4 3>"$work/x-display" 2>"$work/x.log" &
xvfb_pid=$!
wait_for 100 test -s "$work/x-display" || fail "Xvfb did not start"
shown_before=$(grep -c 'rq xdg_toplevel@[0-9]*\.set_app_id(".*[Nn]aipera")' "$log")
another_window() { [ "$(grep -c 'rq xdg_toplevel@[0-9]*\.set_app_id(".*[Nn]aipera")' "$log")" -gt "$shown_before" ]; }
DISPLAY=":$(cat "$work/x-display")" "$exe" >"$work/out" 2>"$work/err" </dev/null &
game_pid=$!
if wait_for 200 another_window; then
  grep -q "pid=$game_pid )" "$work/x.log" && fail "the game on Wayland connected to the X server too"
  kill -9 "$weston_pid"
  wait "$weston_pid" 2>/dev/null
  if wait_for 100 ended "$game_pid"; then
    wait "$game_pid"
    rc=$?
    [ "$rc" -eq 1 ] || fail "compositor killed: exit status $rc, expected 1"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "compositor killed: stderr was:"$'\n'"$(cat "$work/err")"
  else
    fail "the game outlived its compositor"
  fi
else
  fail "no window with DISPLAY and WAYLAND_DISPLAY both set"
fi
exit $status
