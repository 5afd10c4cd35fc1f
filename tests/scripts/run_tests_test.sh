#!/usr/bin/env bash
# scripts/run-tests with a stand-in for make: every step runs, the builds in
# the idle scheduling class, and a failure of any step fails the whole run.
#   run_tests_test.sh <source folder>
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/repo/scripts"
cp "$source_dir/scripts/run-tests" "$work/repo/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$work/repo/scripts/install-deps"
# The stand-in says which steps it was asked for and in which scheduling
# class, and fails the step named in FAIL.
cat >"$work/bin/make" <<'MAKE'
#!/bin/sh
shift
for step in "$@"; do
  case $(chrt -p $$) in *SCHED_IDLE*) class=idle ;; *) class="not idle" ;; esac
  echo "step $step, $class"
  if [ "$step" = "$FAIL" ]; then echo "$step broke"; exit 2; fi
done
MAKE
chmod +x "$work/bin/make"

failures=0
check() {  # check <FAIL> <expected exit: 0 or nonzero> <text the output must hold>...
  local fail=$1 expected=$2 status=0
  shift 2
  (cd "$work/repo" && PATH="$work/bin:$PATH" FAIL=$fail bash scripts/run-tests) >"$work/out" 2>&1 || status=$?
  if { [ "$expected" = 0 ] && [ "$status" -ne 0 ]; } || { [ "$expected" != 0 ] && [ "$status" -eq 0 ]; }; then
    echo "FAIL=$fail: exit $status, expected $expected"; cat "$work/out"; failures=$((failures + 1)); return
  fi
  for text in "$@"; do
    if ! grep -qF -- "$text" "$work/out"; then
      echo "FAIL=$fail: no \"$text\" in:"; cat "$work/out"; failures=$((failures + 1))
    fi
  done
}

check "" 0 "step test-package, not idle" "step build-san, idle" "step build-tsan, idle" \
  "step test-san, not idle" "step test-tsan, not idle"
check test-package nonzero "test-package broke"
check build-san nonzero "build-san broke" "the sanitizer builds failed"
check build-tsan nonzero "build-tsan broke" "the sanitizer builds failed"
check test-san nonzero "test-san broke" "the sanitizer tests failed" "step test-tsan"
check test-tsan nonzero "test-tsan broke" "the ThreadSanitizer tests failed"
[ "$failures" -eq 0 ]
