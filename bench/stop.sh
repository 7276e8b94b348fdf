#!/usr/bin/env bash
# Times how long quarry-find takes to end after Ctrl+C while its text test is
# in the middle of one huge file: a sparse file of many gigabytes (its holes
# read as zeros at memory speed), made for the run and removed after it.
# Prints each delay from the signal to the program's end, and their median and
# largest value; beside them the same delay for `sleep` and SIGTERM (a job
# started in the background ignores SIGINT unless it takes it itself, as
# quarry-find does), which ends it at once: what the machine itself takes to
# deliver a signal, end a process and tell the shell (on a busy machine, tens
# of milliseconds).
#
#   bench/stop.sh [RUNS]        (default 9)
#
# Environment: QUARRY_FIND, BENCH_STOP_SIZE (the file's size, default 64G, as
# truncate takes it), BENCH_STOP_AFTER (seconds of reading before the signal,
# default 0.5), BENCH_TMP (where the file goes, default $TMPDIR or /tmp).
# Target: the program ends within 100 ms of the signal.
set -euo pipefail
source "$(dirname "$0")/common.sh"

runs=${1:-9}
size=${BENCH_STOP_SIZE:-64G}
after=${BENCH_STOP_AFTER:-0.5}
work=$(mktemp -d "${BENCH_TMP:-${TMPDIR:-/tmp}}/quarry-stop.XXXXXX")
trap 'rm -rf "$work"' EXIT
truncate -s "$size" "$work/huge"

# Milliseconds from the signal given to the end of the command given, started
# in the background BENCH_STOP_AFTER seconds before.
delay_ms() {
  local signal=$1
  shift
  "$@" >/dev/null 2>&1 &
  local pid=$! start end
  sleep "$after"
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "$1 ended before the signal: make BENCH_STOP_SIZE larger" >&2
    exit 1
  fi
  start=$(date +%s%N)
  kill "-$signal" "$pid"
  wait "$pid" || true
  end=$(date +%s%N)
  awk -v n=$((end - start)) 'BEGIN { printf "%.1f\n", n / 1e6 }'
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

delays="" reference=""
for ((i = 0; i < runs; i++)); do
  delays+=$(delay_ms INT "$QUARRY_FIND" --text zzz "$work")$'\n'
  reference+=$(delay_ms TERM sleep 60)$'\n'
done

largest=$(printf '%s' "$delays" | sort -g | tail -n 1)
verdict=$(awk -v m="$(printf '%s' "$delays" | median)" 'BEGIN { print (m <= 100) ? "met" : "MISSED" }')
echo "quarry-find: $QUARRY_FIND"
echo "file: $size sparse   signal after: ${after}s   runs: $runs   cores: $(nproc)   load: $(cut -d' ' -f1 /proc/loadavg)"
echo "quarry-find (ms): $(printf '%s' "$delays" | tr '\n' ' ')"
echo "sleep (ms):       $(printf '%s' "$reference" | tr '\n' ' ')"
echo "median $(printf '%s' "$delays" | median) ms (sleep: $(printf '%s' "$reference" | median) ms), largest $largest ms  (target: median <= 100 ms: $verdict)"
