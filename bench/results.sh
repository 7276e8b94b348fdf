#!/usr/bin/env bash
# The Results page over a million records, and `sort` on the same names in the same run.
# Prints the page's figures (insert, sorts, select all and none, scrolling, the longest
# window-thread stall of each, memory per record) and the time of `sort -f` (the same
# letter folding as the Name sort: a to z only, bytes unsigned under LC_ALL=C).
#
#   bench/results.sh [RECORDS]
#
# Environment: QUARRY_RESULTS_BENCH (default build/bin/quarry-results-bench).
# Targets: sort by Name < 1 s, by Size < 0.5 s, select all < 0.2 s, a page of scrolling
# < 16 ms, no stall > 100 ms.
set -euo pipefail
bench_root=$(cd "$(dirname "$0")/.." && pwd)
BENCH=${QUARRY_RESULTS_BENCH:-$bench_root/build/bin/quarry-results-bench}
if [ ! -x "$BENCH" ]; then
  echo "quarry-results-bench not found at $BENCH: build it first" >&2
  exit 2
fi
export LC_ALL=C
records=${1:-1000000}
names=$(mktemp)
trap 'rm -f "$names" "$names.sorted"' EXIT

out=$(QT_QPA_PLATFORM=offscreen "$BENCH" "$records" "$names" 2>/dev/null)
start=$(date +%s%N)
sort -f "$names" >"$names.sorted"
end=$(date +%s%N)
sort_ms=$(((end - start) / 1000000))

figure() { echo "$out" | tr ' ' '\n' | sed -n "s/^$1=//p"; }
printf '%-22s %10s %10s\n' "" "Quarry" "sort -f"
printf '%-22s %10s\n' "records" "$(figure records)"
printf '%-22s %10s %10s   (target < 1000)\n' "sort by Name ms" "$(figure sort_name_ms)" "$sort_ms"
printf '%-22s %10s %10s   (target < 500)\n' "sort by Size ms" "$(figure sort_size_ms)" "-"
printf '%-22s %10s %10s\n' "sort descending ms" "$(figure sort_descending_ms)" "-"
printf '%-22s %10s %10s   (target < 200)\n' "select all ms" "$(figure select_all_ms)" "-"
printf '%-22s %10s\n' "select none ms" "$(figure select_none_ms)"
printf '%-22s %10s   (average %s us; target < 16000)\n' "scroll page max us" "$(figure scroll_page_max_us)" "$(figure scroll_page_avg_us)"
printf '%-22s %10s\n' "insert ms" "$(figure insert_ms)"
for step in insert sort_name sort_size sort_descending select_all select_none; do
  printf '%-22s %10s   (target < 100)\n' "$step stall ms" "$(figure "${step}_stall_ms")"
done
printf '%-22s %10s   (over %s path bytes)\n' "RSS bytes/record" "$(figure rss_bytes_per_record)" "$(figure path_bytes_per_record)"
