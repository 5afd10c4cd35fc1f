#!/bin/sh
# Runs leaky_audio under LeakSanitizer with the project's suppressions.
#   expect_leak.sh <leaky_audio> <suppressions> <mode> <library frame> <our function> <files...>
# With a library frame (a function, or the library's file name where its
# frames carry no names): the run must fail with a leak report in which one
# leak's stack holds both that frame and our function: a leak that a
# suppression naming the library would have hidden.
# With "-" for both: the run must end cleanly, without a report.
exe=$1 supp=$2 mode=$3 library=$4 ours=$5
shift 5
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# Full stacks through the libraries, which are built without frame pointers,
# so that a report reaches our frames; the suppressions' path quoted, since it
# may hold a blank.
ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 LSAN_OPTIONS="suppressions='$supp':print_suppressions=0" \
  SDL_AUDIODRIVER=dummy "$exe" "$mode" "$@" >"$out" 2>&1
rc=$?
if [ "$library" = "-" ]; then
  if [ "$rc" -ne 0 ] || grep -q "LeakSanitizer" "$out"; then
    echo "leaky_audio $mode: exit $rc, expected a clean run:"; cat "$out"; exit 1
  fi
  exit 0
fi
if [ "$rc" -eq 0 ] || ! grep -q "ERROR: LeakSanitizer: detected memory leaks" "$out"; then
  echo "leaky_audio $mode: exit $rc, expected a leak report:"; cat "$out"; exit 1
fi
# One leak's stack (a paragraph of the report) names both functions.
if ! awk -v library="$library" -v ours="$ours" 'BEGIN { RS = "" }
     /leak of/ && index($0, library) && index($0, ours) { found = 1 }
     END { exit !found }' "$out"; then
  echo "leaky_audio $mode: no leak through $library from $ours in the report:"; cat "$out"; exit 1
fi
exit 0
