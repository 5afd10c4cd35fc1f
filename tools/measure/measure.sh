#!/usr/bin/env bash
# Measures Naipera on a virtual X server, over several runs, and prints the
# medians:
#   - start-up: exec -> splash window viewable, exec -> table viewable;
#   - idle cost of the open table (CPU share of one core, resident memory),
#     per thread too, in three situations:
#       music    the table just opened, the music playing;
#       check    after one hand and "Aceptar": the 1 ms out-of-credit check runs;
#       ended    the same once the tune has ended and its output has closed
#                (TUNE_SECONDS after the table appeared; ENDED=0 leaves it
#                out): the table left alone;
#       dialog   the cheat dialog open, which the 100 ms watcher keeps raising;
#       quiet    the music switched off from its menu, the check running:
#                nothing sounds, so the audio output is closed;
#   - resident memory after 40 and after 200 hands;
#   - AisleRiot (Debian's "sol", installed here when missing), idle on the
#     same virtual X server, for comparison;
#   - qt_bare: a bare Qt window (naipera-timer-window 0, built with the
#     tests), and qt_timer: the same with an empty 10 ms timer, what 100
#     wake-ups a second of a 1 ms window timer cost by themselves here;
#   - in each situation, the wake-ups of the main thread: its voluntary
#     context switches a second over the sample;
#   - the draw handler, the shuffle and the coin sound's way to the output,
#     from the benchmarks.
#
#   tools/measure/measure.sh [build dir]     (default: build)
#   RUNS=5 IDLE_SECONDS=15 tools/measure/measure.sh build-perf
#   STARTUP_ONLY=1 RUNS=9 tools/measure/measure.sh build-perf   (start-up alone)
#   MEMORY=0 ENDED=0 ...    (without the 200 hands, without waiting for the tune's end)
#
# Needs Xvfb, xdotool and xwininfo (scripts/install-deps installs them), and
# installs aisleriot with apt-get when it is missing (MEASURE_AISLERIOT=0: not
# measured).
# Sound goes to SDL's dummy driver unless SDL_AUDIODRIVER says otherwise.
set -euo pipefail

build=${1:-build}
bin="$build/bin"
runs=${RUNS:-5}
idle_seconds=${IDLE_SECONDS:-15}
startup_only=${STARTUP_ONLY:-0}
measure_ended=${ENDED:-1}
measure_memory=${MEMORY:-1}
tune_seconds=${TUNE_SECONDS:-100}  # the tune lasts 88 s
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

for tool in Xvfb xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "measure: $tool is missing (scripts/install-deps)"; exit 1; }
done
[ -x "$bin/naipera" ] || { echo "measure: $bin/naipera is missing (make build)"; exit 1; }
measure_aisleriot=${MEASURE_AISLERIOT:-1}
if [ "$measure_aisleriot" = 1 ] && [ "$startup_only" != 1 ] && ! [ -x /usr/games/sol ]; then
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get install -y --no-install-recommends aisleriot >/dev/null ||
    { echo "measure: aisleriot could not be installed; it is left out" >&2; measure_aisleriot=0; }
fi

# --- a virtual X server of our own --------------------------------------------
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
game_pid=""
cleanup() {
  if [ -n "$game_pid" ]; then kill -9 "$game_pid" 2>/dev/null || true; fi
  kill "$xvfb_pid" 2>/dev/null || true
  if [ -n "${results:-}" ]; then rm -rf "$results"; fi
}
trap cleanup EXIT
for _ in $(seq 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.05; done

now_us() { echo $(( $(date +%s%N) / 1000 )); }

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The viewable top-level windows of the game, one id a line.
game_windows() { xdotool search --onlyvisible --classname naipera 2>/dev/null || true; }

# Waits until a viewable game window other than those given appears; prints its id.
wait_for_new_window() {
  local deadline=$(( $(now_us) + 20000000 ))
  while [ "$(now_us)" -lt "$deadline" ]; do
    for id in $(game_windows); do
      case " $* " in *" $id "*) ;; *) echo "$id"; return 0 ;; esac
    done
  done
  return 1
}

# CPU time of every thread of the game, in nanoseconds: "name ns" lines.
thread_times() {
  for task in /proc/"$game_pid"/task/*; do
    [ -r "$task/schedstat" ] || continue
    printf '%s/%s %s\n' "$(tr ' ' '_' <"$task/comm")" "${task##*/}" "$(cut -d' ' -f1 "$task/schedstat")"
  done
}

rss_kb() { awk '/^VmRSS/ { print $2 }' /proc/"$game_pid"/status; }

# The main thread's voluntary context switches so far: each one a sleep that
# something woke.
main_switches() { awk '/^voluntary_ctxt_switches/ { print $2 }' /proc/"$game_pid"/task/"$game_pid"/status; }

start_game() {
  local t0
  t0=$(now_us)
  "$bin/naipera" >/dev/null 2>&1 &
  game_pid=$!
  splash=$(wait_for_new_window)
  splash_ms=$(( ($(now_us) - t0) / 1000 ))
  table=$(wait_for_new_window "$splash")
  table_ms=$(( ($(now_us) - t0) / 1000 ))
  table_shown_us=$(now_us)
  # The table's client area starts below its menu bar.
  eval "$(xdotool getwindowgeometry --shell "$table")"
  menu_bar=$(( HEIGHT - 6330 / 15 ))
}

# SDL turns SIGTERM into a quit event that nobody reads, so the game may
# outlive it: after two seconds it is killed.
stop_game() {
  kill "$game_pid" 2>/dev/null || true
  for _ in $(seq 20); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

# Clicks the table at a control's centre given in twips (left top width height).
click_table() {
  local x=$(( ($1 + $3 / 2) / 15 )) y=$(( ($2 + $4 / 2) / 15 + menu_bar ))
  xdotool mousemove --window "$table" "$x" "$y" click 1
  sleep 0.2
}

# One hand: bet 1, deal, draw, next hand. The out-of-credit check then runs.
play_hand() {
  click_table 240 3360 615 375     # "1"
  click_table 6720 840 1215 495    # "Repartir"
  click_table 6720 1440 1215 495   # "Cambiar"
  click_table 6720 240 1215 495    # "Aceptar"
}

# Menu "Música" (the second title of the menu bar), item "Music de Fondo".
toggle_music() {
  xdotool mousemove --window "$table" 75 $(( menu_bar / 2 )) click 1
  sleep 0.3
  xdotool mousemove --window "$table" 95 $(( menu_bar + 12 )) click 1
  sleep 0.3
}

# Idle for a while; prints "cpu_percent rss_mb main_wakeups_per_second" and
# appends per-thread shares to $threads_out.
idle_sample() {
  local label=$1 before after switches_before switches_after
  sleep 1
  before=$(thread_times)
  switches_before=$(main_switches)
  local t0 t1
  t0=$(now_us)
  sleep "$idle_seconds"
  t1=$(now_us)
  after=$(thread_times)
  switches_after=$(main_switches)
  local wall_ns=$(( (t1 - t0) * 1000 ))
  # Each thread's time over the sample: a thread started meanwhile counts from
  # 0; one that ended meanwhile is left out (the whole process's sum would
  # lose its earlier time and could come out below zero).
  local deltas
  deltas=$(join -a 2 -e 0 -o 0,1.2,2.2 <(echo "$before" | sort) <(echo "$after" | sort) |
    awk '{ print $1, $3 - $2 }')
  echo "$deltas" | awk -v wall="$wall_ns" -v label="$label" '{ sub("/.*", "", $1); cpu[$1] += $2 }
      END { for (n in cpu) printf "%s %s %.3f\n", label, n, 100 * cpu[n] / wall }' >>"$threads_out"
  echo "$deltas" | awk -v wall="$wall_ns" -v rss="$(rss_kb)" -v s0="$switches_before" -v s1="$switches_after" \
    '{ total += $2 } END { printf "%.3f %.1f %.1f\n", 100 * total / wall, rss / 1024, (s1 - s0) / (wall / 1e9) }'
}

# Samples a situation and keeps its three figures under its name.
sample() {
  local label=$1 cpu rss wake
  read -r cpu rss wake < <(idle_sample "$label")
  echo "$cpu" >>"$results/${label}_cpu"; echo "$rss" >>"$results/${label}_rss"; echo "$wake" >>"$results/${label}_wake"
}

results=$(mktemp -d)
threads_out="$results/threads"
: >"$threads_out"

echo "Naipera measurements: $runs runs, ${idle_seconds}s idle samples, audio driver $SDL_AUDIODRIVER, $(nproc) cores"
for run in $(seq "$runs"); do
  start_game
  echo "$splash_ms" >>"$results/splash"
  echo "$table_ms" >>"$results/table"
  if [ "$startup_only" = 1 ]; then
    stop_game
    echo "run $run: splash ${splash_ms} ms, table ${table_ms} ms"
    continue
  fi

  sample music

  play_hand
  sample check

  if [ "$measure_ended" = 1 ]; then
    left=$(( tune_seconds - ($(now_us) - table_shown_us) / 1000000 ))
    [ "$left" -gt 0 ] && sleep "$left"
    sample ended
  fi

  toggle_music
  sample quiet
  toggle_music

  # The hidden gesture in the description field: Ctrl+S, Ctrl+P.
  click_table 480 2520 5895 375
  xdotool key --window "$table" ctrl+s
  sleep 0.1
  xdotool key ctrl+p
  sleep 0.5
  dialogs=$(game_windows | wc -l)
  sample dialog
  [ "$dialogs" -ge 2 ] || echo "run $run: the cheat dialog did not open" >&2

  stop_game

  # Memory over many hands; a new game (F2) every 40 hands keeps the credit up.
  if [ "$run" = 1 ] && [ "$measure_memory" = 1 ]; then
    start_game
    for hand in $(seq 200); do
      play_hand
      if [ $((hand % 40)) = 0 ]; then
        sleep 1
        echo "$(rss_kb)" | awk '{ printf "%.1f\n", $1 / 1024 }' >>"$results/rss_after_$hand"
        xdotool key --window "$table" F2
        sleep 0.3
      fi
    done
    stop_game
  fi

  echo "run $run: splash ${splash_ms} ms, table ${table_ms} ms, cpu music/check/quiet/dialog" \
    "$(tail -n1 "$results/music_cpu")/$(tail -n1 "$results/check_cpu")/$(tail -n1 "$results/quiet_cpu")/$(tail -n1 "$results/dialog_cpu") %," \
    "rss $(tail -n1 "$results/music_rss") MB with the music," \
    "main thread wake-ups check/ended $(tail -n1 "$results/check_wake")/$(tail -n1 "$results/ended_wake" 2>/dev/null || echo -) /s"

  if [ -x "$bin/naipera-timer-window" ]; then
    for interval in 0 10; do
      "$bin/naipera-timer-window" "$interval" >/dev/null 2>&1 &
      game_pid=$!
      sleep 2
      if [ "$interval" = 0 ]; then sample qt_bare; else sample qt_timer; fi
      stop_game
    done
  fi

  if [ "$measure_aisleriot" = 1 ]; then
    /usr/games/sol >/dev/null 2>&1 &
    game_pid=$!
    sleep 5
    sample aisleriot
    stop_game
  fi
done

echo
echo "== medians of $runs runs"
printf '%-44s %10s   %s\n' "start-up: exec -> splash viewable" "$(median <"$results/splash") ms" "aim < 150 ms"
printf '%-44s %10s   %s\n' "start-up: exec -> table viewable" "$(median <"$results/table") ms" "(splash shows 3000 ms)"
[ "$startup_only" = 1 ] && exit 0
aim_cpu() { case $1 in ended) echo "aim <= 0.1 %" ;; quiet) echo "aim <= 0.3 %" ;; music) echo "aim <= 1.0 %" ;; *) echo "" ;; esac; }
aim_wake() { case $1 in ended) echo "aim <= 5 /s" ;; *) echo "" ;; esac; }
aim_rss() { case $1 in music) echo "aim <= 50 MB" ;; *) echo "" ;; esac; }
states="music check"
[ "$measure_ended" = 1 ] && states="$states ended"
states="$states quiet dialog"
[ "$measure_aisleriot" = 1 ] && states="$states aisleriot"
[ -x "$bin/naipera-timer-window" ] && states="$states qt_bare qt_timer"
for s in $states; do
  printf '%-44s %10s   %s\n' "idle CPU, $s" "$(median <"$results/${s}_cpu") %" "$(aim_cpu "$s")"
  printf '%-44s %10s   %s\n' "resident memory, $s" "$(median <"$results/${s}_rss") MB" "$(aim_rss "$s")"
  printf '%-44s %10s   %s\n' "main thread wake-ups, $s" "$(median <"$results/${s}_wake") /s" "$(aim_wake "$s")"
done
for hand in 40 200; do
  printf '%-44s %10s\n' "resident memory after $hand hands" "$(cat "$results/rss_after_$hand" 2>/dev/null || echo -) MB"
done
echo
echo "== idle CPU by thread (median %, threads of the same name added up)"
for s in $states; do
  awk -v s="$s" '$1 == s { print $2 }' "$threads_out" | sort -u | while read -r name; do
    value=$(awk -v s="$s" -v n="$name" '$1 == s && $2 == n { print $3 }' "$threads_out" | median)
    printf '  %-8s %-24s %8s %%\n' "$s" "$name" "$value"
  done
done

echo
echo "== benchmarks (median of 5 repetitions)"
bench() {
  "$bin/$1" --benchmark_filter="$2" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.2 2>/dev/null | grep -E '_median' || true
}
[ -x "$bin/bench_table" ] && bench bench_table 'BM_DrawHandler|BM_Shuffle'
[ -x "$bin/bench_audio" ] && bench bench_audio 'BM_WaveCallToFirstMixedBlock|BM_WaveCallToDevice|BM_RenderOneSecond'
[ -x "$bin/bench_idle_audio" ] && bench bench_idle_audio 'BM_'

