#!/usr/bin/env bash
# Runs the test programs labelled threads, built with ThreadSanitizer by
# make check-tsan, again and again, and counts the runs that pass in a row:
#   tools/measure/thread_loop.sh [runs] [tsan build folder]
# A run is each program once, all its cases in one process, in the
# environment make check-tsan gives them. A failing run's output is kept in
# the build folder (thread-loop-failure-<n>.log) and the count starts again.
# A figure for how often a race or a flaky wait shows, not a test: nothing
# runs it but a developer who wants the figure.
set -euo pipefail
runs=${1:-200}
build=$(realpath "${2:-build-tsan}")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# make check-tsan builds only the test programs labelled threads in that
# folder: every test program there is one of them.
mapfile -t programs < <(find "$build/bin" -maxdepth 1 -type f -executable -name '*_tests' -printf '%f\n' | sort)
[ ${#programs[@]} -gt 0 ] || { echo "thread loop: no test programs in $build/bin (make check-tsan)" >&2; exit 2; }

export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions='$source_dir/tests/tsan.supp'"

in_a_row=0 longest=0 failed=0
for ((run = 1; run <= runs; run++)); do
  started=$(date +%s)
  log=$(mktemp)
  status=0
  for program in "${programs[@]}"; do
    (cd "$build/bin" && "./$program") >>"$log" 2>&1 || { status=$?; break; }
  done
  if [ $status -eq 0 ]; then
    in_a_row=$((in_a_row + 1))
    ((in_a_row > longest)) && longest=$in_a_row
    rm -f "$log"
  else
    failed=$((failed + 1))
    mv "$log" "$build/thread-loop-failure-$run.log"
    in_a_row=0
  fi
  echo "run $run: $( [ $status -eq 0 ] && echo passed || echo "FAILED ($program, status $status)") in $(( $(date +%s) - started )) s; $in_a_row in a row"
done
echo "thread loop: $runs runs, $failed failed, longest passing streak $longest"
[ $failed -eq 0 ]
