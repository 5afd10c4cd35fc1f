#!/usr/bin/env bash
# Times a make target (test by default) on a clean clone of this checkout's
# commit, without the compiler cache, and reads the build's .ninja_log:
#   tools/measure/time_make.sh [target] [work folder]
# Prints the wall time and processor time (user + system) of the whole run,
# then for the build in build/: its wall time, the compilers' and linkers'
# time summed, and the time when at most one job ran (the stretches that a
# second core cannot shorten: the critical path's share of the build).
# The clone's folder name has a blank, as a contributor's may.
set -euo pipefail
target=${1:-test}
work=$(realpath -m "${2:-$(mktemp -d)}")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
clone="$work/clean clone"

rm -rf "$clone"
git clone -q --no-local "$source_dir" "$clone"
git -C "$clone" checkout -q "$(git -C "$source_dir" rev-parse HEAD)"
export CCACHE_DISABLE=1
unset CMAKE_CXX_COMPILER_LAUNCHER
status=0
/usr/bin/time -f '%e %U %S' -o "$work/time" make -C "$clone" "$target" >"$work/make.log" 2>&1 || status=$?
# time writes a line of its own first when the command fails.
read -r wall user system < <(tail -n 1 "$work/time")
echo "make $target: exit $status, wall ${wall} s, processor $(awk "BEGIN { print $user + $system }") s (user $user s, system $system s)"
echo "log: $work/make.log"

log="$clone/build/.ninja_log"
[ -f "$log" ] || exit "$status"
# .ninja_log: start and end in ms, one line a step; only the last run of each.
awk -F'\t' 'NR > 1 { start[$4] = $1; end[$4] = $2 }
  END {
    for (o in start) { total += end[o] - start[o]; if (end[o] > last) last = end[o] }
    printf "build: wall %.0f s, jobs summed %.0f s\n", last / 1000, total / 1000
  }' "$log" >"$work/summary"
awk -F'\t' 'NR > 1 { print $1 " 1"; print $2 " -1" }' "$log" | sort -n -k1,1 -k2,2n |
  awk '{ if (running <= 1 && NR > 1) single += $1 - at; running += $2; at = $1 }
       END { printf "build: at most one job running for %.0f s\n", single / 1000 }' >>"$work/summary"
cat "$work/summary"
# The slowest steps, for where the time goes.
awk -F'\t' 'NR > 1 { printf "%8.1f s  %s\n", ($2 - $1) / 1000, $4 }' "$log" | sort -rn | head -n 12
exit "$status"
