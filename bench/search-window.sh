#!/usr/bin/env bash
# The Search page's window side against quarry-find on the same question, in one run:
# all files ('*') under /usr, then under a generated tree of 1,000,000 files in 1,000
# folders. For each it prints the wall time to the end of the search, the longest stall
# of the window thread (the window only), and the peak resident memory per record.
#
#   bench/search-window.sh [TREE_DIR]
#
# TREE_DIR (default /dev/shm/quarry-bench-tree, else $TMPDIR) holds the generated tree;
# it is made once and kept for later runs. Environment: QUARRY_FIND, QUARRY_SEARCH_BENCH
# (the window driver, default build/bin/quarry-search-bench), BENCH_WALK (default /usr).
# Targets: window wall time <= 1.2 x quarry-find, stall < 100 ms, peak memory per record
# <= 150 bytes plus the path bytes.
set -euo pipefail
source "$(dirname "$0")/common.sh"

BENCH=${QUARRY_SEARCH_BENCH:-$bench_root/build/bin/quarry-search-bench}
if [ ! -x "$BENCH" ]; then
  echo "quarry-search-bench not found at $BENCH: build it first" >&2
  exit 2
fi
walk=${BENCH_WALK:-/usr}
default_tree=/dev/shm/quarry-bench-tree
[ -w /dev/shm ] || default_tree=${TMPDIR:-/tmp}/quarry-bench-tree
tree=${1:-$default_tree}

make_tree() {
  [ -f "$tree/.complete" ] && return
  echo "making 1,000,000 files in 1,000 folders under $tree ..." >&2
  rm -rf "$tree"
  mkdir -p "$tree"
  (cd "$tree" && for d in $(seq -w 0 999); do
     mkdir "d$d"
     (cd "d$d" && seq -f "file%04g.txt" 0 999 | xargs touch)
   done)
  touch "$tree/.complete"
}

# Prints "records wall_ms peak_kib" of quarry-find --format tsv over $1.
find_figures() {
  local out start end
  out=$(mktemp)
  start=$(date +%s%N)
  /usr/bin/time -f "%M" -o "$out.time" "$QUARRY_FIND" --format tsv --name '*' "$1" >"$out" 2>/dev/null || true
  end=$(date +%s%N)
  echo "$(wc -l <"$out") $(((end - start) / 1000000)) $(tail -1 "$out.time")"
  rm -f "$out" "$out.time"
}

report() {
  local label=$1 dir=$2
  # Warm the page cache so that both sides read the same cached tree.
  "$QUARRY_FIND" --format tsv --name '*' "$dir" >/dev/null 2>&1 || true
  read -r f_records f_ms f_kib < <(find_figures "$dir")
  local line
  line=$(QT_QPA_PLATFORM=offscreen "$BENCH" "$dir" '*' 2>/dev/null | grep '^records=')
  eval "$(echo "$line" | tr ' ' '\n' | sed 's/^/w_/')"
  local ratio
  ratio=$(awk -v w="$w_wall_ms" -v f="$f_ms" 'BEGIN { printf "%.2f", (f > 0 ? w / f : 0) }')
  local over
  over=$(awk -v r="$w_bytes_per_record" -v p="$w_path_bytes_per_record" 'BEGIN { printf "%.1f", r - p }')
  printf '%-10s %12s %12s\n' "$label" "window" "quarry-find"
  printf '%-10s %12s %12s\n' "records" "$w_records" "$f_records"
  printf '%-10s %12s %12s   (window / quarry-find = %s, target <= 1.2)\n' "wall ms" "$w_wall_ms" "$f_ms" "$ratio"
  printf '%-10s %12s %12s   (target < 100)\n' "stall ms" "$w_max_stall_ms" "-"
  printf '%-10s %12s %12s   (window: peak KiB during the search over KiB before Go!)\n' "peak KiB" "$w_peak_kib" "$f_kib"
  printf '%-10s %12s %12s   (%s over the %s path bytes; target <= 150)\n' "B/record" "$w_bytes_per_record" "-" "$over" "$w_path_bytes_per_record"
  echo
}

report "$walk" "$walk"
make_tree
report "1M tree" "$tree"
