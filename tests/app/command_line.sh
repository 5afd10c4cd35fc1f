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

# Output that cannot be written (/dev/full refuses every write, to root too)
# is an error: exit status 1 and one line on stderr that says why.
lost() {
  err=$(mktemp)
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$exe" "$@" >/dev/full 2>"$err" </dev/null
  rc=$?
  if [ "$rc" -ne 1 ]; then echo "'$*' to a full disk: exit status $rc, expected 1"; status=1; fi
  if [ "$(wc -l <"$err")" -ne 1 ] || ! grep -q "^naipera: no se pudo escribir la salida: ." "$err"; then
    echo "'$*' to a full disk: not one line on stderr:"; cat "$err"; status=1
  fi
  rm -f "$err"
}
lost --help
lost --version
lost --check-data

# A bad argument is quoted cut to a sensible length, its control bytes escaped.
long=$(head -c 100000 /dev/zero | tr '\0' x)
check 2 stderr "naipera: unexpected argument '$(printf '%.64s' "$long")…'." "$long"
check 2 stderr "naipera: Unknown option '$(printf '%.64s' "$long")…'." "--$long"
check 2 stderr "naipera: unexpected argument 'a\\x1b[2Jb'." "$(printf 'a\033[2Jb')"
check 2 stderr "naipera: Unknown options: x, x, x, x, x, x, x, x, …." "-$long"
exit $status
