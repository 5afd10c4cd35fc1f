#!/bin/sh
# The program's command line, with no display at all: each case is the
# arguments, the exit status, the stream that must hold the text (the other
# one must stay empty) and a fixed string that it must hold.
exe="$1"
version="$2"
status=0
check() {
  expected_rc=$1 stream=$2 text=$3
  shift 3
  out=$(mktemp) err=$(mktemp)
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$exe" "$@" >"$out" 2>"$err" </dev/null
  rc=$?
  if [ "$stream" = stdout ]; then said=$out quiet=$err; else said=$err quiet=$out; fi
  if [ "$rc" -ne "$expected_rc" ]; then echo "'$*': exit status $rc, expected $expected_rc"; status=1; fi
  if ! grep -qF -- "$text" "$said"; then echo "'$*': no '$text' on $stream:"; cat "$said"; status=1; fi
  if [ -s "$quiet" ]; then echo "'$*': unexpected output:"; cat "$quiet"; status=1; fi
  rm -f "$out" "$err"
}
check 0 stdout "Usage: $exe [options]" --help
check 0 stdout "--check-data" -h
check 0 stdout "naipera $version" --version
check 0 stdout "naipera $version" -v
check 2 stderr "naipera: Unknown option 'bogus'." --bogus
check 2 stderr "Usage: $exe [options]" --bogus
check 2 stderr "naipera: Unknown options: x, y." -xy
check 2 stderr "naipera: unexpected argument 'play'." play
check 2 stderr "Usage: $exe [options]" --check-data extra
exit $status
