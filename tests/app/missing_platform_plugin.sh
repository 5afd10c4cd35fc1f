#!/bin/sh
# A Wayland session whose Qt lacks its Wayland plugin: one line that names the
# plugin, nothing on stdout, and a plain exit status of 1, not an abort. The
# program is copied beside a qt.conf that points Qt at a plugin folder holding
# every platform plugin of Qt's but the Wayland ones.
exe="$1"
qt_plugins="$2"
status=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/plugins/platforms"
for plugin in "$qt_plugins"/platforms/*; do
  case "$(basename "$plugin")" in
    *wayland*) ;;
    *) ln -s "$plugin" "$work/plugins/platforms/" ;;
  esac
done
cp "$exe" "$work/bin/naipera"
printf '[Paths]\nPlugins = %s\n' "$work/plugins" >"$work/bin/qt.conf"

run() {
  expected=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u XDG_CURRENT_DESKTOP \
    XDG_RUNTIME_DIR="$work" "$@" "$work/bin/naipera" >"$work/out" 2>"$work/err" </dev/null
  rc=$?
  if [ "$rc" -ne 1 ]; then echo "'$*': exit status $rc, expected 1"; status=1; fi
  if [ "$(wc -l <"$work/err")" -ne 1 ] || [ "$(cat "$work/err")" != "$expected" ]; then
    echo "'$*': stderr was:"; cat "$work/err"; status=1
  fi
  if [ -s "$work/out" ]; then echo "'$*': stdout was:"; cat "$work/out"; status=1; fi
}
missing='naipera: Qt'"'"'s platform plugin "wayland" is not installed (DISPLAY unset, WAYLAND_DISPLAY=wayland-0)'
run "$missing" WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=wayland
run "$missing" WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland
# No display at all: that is said first, whatever else is missing.
run 'naipera: no display found (DISPLAY and WAYLAND_DISPLAY are unset)' QT_QPA_PLATFORM=wayland
exit $status
