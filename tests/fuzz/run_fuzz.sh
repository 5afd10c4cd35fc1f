#!/bin/sh
# Builds the media-command layer's fuzz target with clang and runs it.
#   run_fuzz.sh <build dir> [seconds] [extra libFuzzer options...]
# With NAIPERA_FUZZ_PROGRAM set, runs that program (the sanitizer build's own)
# in <build dir> instead of building one there.
# New inputs go to <build dir>/corpus; the seed corpus in this folder is only
# read; the files that the inputs open go to <build dir>/fuzz-files. A crash
# leaves its input in <build dir> and fails the run.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$1
seconds=${2:-20}
shift $(( $# < 2 ? $# : 2 ))
cxx=${NAIPERA_CLANGXX:-$(command -v clang++-14 || command -v clang++)}

program=${NAIPERA_FUZZ_PROGRAM:-}
if [ -z "$program" ]; then
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Debug >/dev/null
  fi
  cmake --build "$build" -j 2 >/dev/null
  program=$(cd "$build" && pwd)/command_layer_fuzz
fi
mkdir -p "$build/corpus"
cd "$build"
exec "$program" -max_total_time="$seconds" -max_len=2048 -timeout=10 -rss_limit_mb=1024 \
  -print_final_stats=1 "$@" corpus "$here/corpus"
