#!/bin/sh
# Builds the media-command layer's fuzz target with clang and runs it.
#   run_fuzz.sh <build dir> [seconds] [extra libFuzzer options...]
# New inputs go to <build dir>/corpus; the seed corpus in this folder is only
# read; the files that the inputs open go to <build dir>/fuzz-files. A crash
# leaves its input in <build dir> and fails the run.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$1
seconds=${2:-20}
shift $(( $# < 2 ? $# : 2 ))
# NAIPERA_CLANGXX names the clang to use; else the release's default clang++.
cxx=${NAIPERA_CLANGXX:-$(command -v clang++ || true)}
if [ -z "$cxx" ]; then
  echo "run_fuzz.sh: clang++ not found: apt-get install clang libclang-rt-dev (scripts/install-deps test)" >&2
  exit 1
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Debug -DNAIPERA_WERROR=ON
fi
cmake --build "$build" -j 2
program=$(cd "$build" && pwd)/command_layer_fuzz
mkdir -p "$build/corpus"
cd "$build"
exec "$program" -max_total_time="$seconds" -max_len=2048 -timeout=10 -rss_limit_mb=1024 \
  -print_final_stats=1 "$@" corpus "$here/corpus"
