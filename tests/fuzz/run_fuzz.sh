#!/bin/sh
# Runs the media-command layer's fuzz target (built in the sanitizer build:
# cmake --build build-san --target command_layer_fuzz).
#   run_fuzz.sh <fuzz program> <work folder> [seconds] [extra libFuzzer options...]
# New inputs go to <work folder>/corpus; the seed corpus in this folder is only
# read; the files that the inputs open go to <work folder>/fuzz-files. A crash
# leaves its input in <work folder> and fails the run.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
work=$2
seconds=${3:-20}
shift $(( $# < 3 ? $# : 3 ))
mkdir -p "$work/corpus"
cd "$work"
exec "$program" -max_total_time="$seconds" -max_len=2048 -timeout=10 -rss_limit_mb=1024 \
  -print_final_stats=1 "$@" corpus "$here/corpus"
