#!/usr/bin/env bash
# Whether io_uring reads a cold tree faster than threads with the plain calls:
# the text search's pattern (open, read the first 128 KiB, close) over every
# file of the text directories, with the page cache dropped before every run
# (root only). Plain calls on 1 and 8 threads, against io_uring on one thread
# with 8, 32 and 128 files in flight (each a linked open -> read -> close with a
# direct descriptor). Prints the median of each.
#
#   bench/uring-probe.sh [RUNS]      (default 5)
#
# Environment: BENCH_TEXT_DIRS (default "/usr/include /usr/share/doc"). Needs gcc
# and liburing-dev (apt-get install liburing-dev).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runs=${1:-5}
read -r -a dirs <<<"${BENCH_TEXT_DIRS:-/usr/include /usr/share/doc}"
if [ "$(id -u)" -ne 0 ]; then
  echo "dropping the page cache needs root" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gcc -O2 -o "$work/probe" "$here/uring-probe.c" -luring -lpthread
find "${dirs[@]}" -type f >"$work/list"
echo "files: $(wc -l <"$work/list")   runs: $runs   cores: $(nproc)"

cold_ms() {
  sync
  echo 3 >/proc/sys/vm/drop_caches
  local start end
  start=$(date +%s%N)
  "$work/probe" "$@" <"$work/list" >/dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

for mode in "threads 1" "threads 8" "uring 8" "uring 32" "uring 128"; do
  times=()
  for ((i = 0; i < runs; i++)); do
    # shellcheck disable=SC2086
    times+=("$(cold_ms $mode)")
  done
  median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  printf '%-12s median %6d ms   (%s)\n' "$mode" "$median" "${times[*]}"
done
