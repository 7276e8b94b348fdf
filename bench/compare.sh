#!/usr/bin/env bash
# Times quarry-find against the standard tools on real system trees, in one go,
# and prints for each pair the median times and the median of the paired ratios
# (quarry-find time / other tool's time, measured back to back). Output goes to
# /dev/null; each command runs once untimed first, so the page cache is warm.
#
#   bench/compare.sh [RUNS]        (default 7 runs per command)
#
# Environment: QUARRY_FIND (the binary, default build/bin/quarry-find),
# BENCH_TEXT (the fixed text, default EXIT_SUCCESS), BENCH_WALK (default /usr;
# bench/make-tree.sh makes a tree of a million files for it), BENCH_NAME (the
# name pattern, default *.h), BENCH_TEXT_DIRS (default "/usr/include
# /usr/share/doc"), BENCH_ONLY (a word: only the pairs whose label holds it).
# BENCH_CLOCK=cpu times the processor time (user + system) of each command
# instead of the elapsed time: steadier on a machine that others load too, but
# where quarry-find lists xattrs on a second thread (tsv) it adds both threads.
# BENCH_BASELINE names an earlier quarry-find binary: the name search and the
# walks are then also timed against it, to see a change's cost. With hyperfine
# installed (./scripts/install-deps.sh --bench) and BENCH_HYPERFINE=1, hyperfine
# also measures every pair.
set -euo pipefail
source "$(dirname "$0")/common.sh"

runs=${1:-7}
text=${BENCH_TEXT:-EXIT_SUCCESS}
walk=${BENCH_WALK:-/usr}
name=${BENCH_NAME:-*.h}
baseline=${BENCH_BASELINE:-}
only=${BENCH_ONLY:-}
read -r -a text_dirs <<<"${BENCH_TEXT_DIRS:-/usr/include /usr/share/doc}"

have_rg=0
command -v rg >/dev/null && have_rg=1

# Nanoseconds one run of the command given takes, output discarded: elapsed,
# or with BENCH_CLOCK=cpu its user + system time.
elapsed_ns() {
  if [ "${BENCH_CLOCK:-elapsed}" = cpu ]; then
    local TIMEFORMAT='%3U %3S' times
    times=$({ time "$@" >/dev/null 2>&1; } 2>&1 || true)
    awk -v t="$times" 'BEGIN { split(t, p, " "); printf "%.0f\n", (p[1] + p[2]) * 1e9 }'
    return
  fi
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  echo $((end - start))
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# compare LABEL TARGET -- QUARRY-COMMAND... -- OTHER-COMMAND...
compare() {
  local label=$1 target=$2
  shift 3
  if [ -n "$only" ] && [[ "$label" != *"$only"* ]]; then
    return
  fi
  local -a ours=() theirs=()
  while [ "$1" != "--" ]; do ours+=("$1"); shift; done
  shift
  theirs=("$@")

  "${ours[@]}" >/dev/null 2>&1 || true
  "${theirs[@]}" >/dev/null 2>&1 || true
  local i a b ours_ns="" theirs_ns="" ratios=""
  for ((i = 0; i < runs; i++)); do
    # Alternate who goes first, so drift in the machine's load hits both.
    if ((i % 2)); then
      b=$(elapsed_ns "${theirs[@]}"); a=$(elapsed_ns "${ours[@]}")
    else
      a=$(elapsed_ns "${ours[@]}"); b=$(elapsed_ns "${theirs[@]}")
    fi
    ours_ns+="$a"$'\n'; theirs_ns+="$b"$'\n'
    ratios+=$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f", a / b }')$'\n'
  done
  local m_ours m_theirs m_ratio verdict
  m_ours=$(printf '%s' "$ours_ns" | median)
  m_theirs=$(printf '%s' "$theirs_ns" | median)
  m_ratio=$(printf '%s' "$ratios" | median)
  verdict=$(awk -v r="$m_ratio" -v t="$target" 'BEGIN { print (r <= t) ? "met" : "MISSED" }')
  printf '%-44s %9.1f ms %9.1f ms %7.2fx  (target <= %sx: %s)\n' "$label" \
    "$(awk -v n="$m_ours" 'BEGIN { print n / 1e6 }')" \
    "$(awk -v n="$m_theirs" 'BEGIN { print n / 1e6 }')" "$m_ratio" "$target" "$verdict"
  printf '    ratios: %s\n' "$(printf '%s' "$ratios" | tr '\n' ' ')"

  if [ "${BENCH_HYPERFINE:-0}" = 1 ] && command -v hyperfine >/dev/null; then
    hyperfine --warmup 1 --runs "$runs" --ignore-failure --style basic \
      "$(printf '%q ' "${ours[@]}")" "$(printf '%q ' "${theirs[@]}")"
  fi
}

echo "quarry-find: $QUARRY_FIND"
echo "clock: ${BENCH_CLOCK:-elapsed}   walk: $walk   name: $name   text dirs: ${text_dirs[*]}   text: '$text'   runs: $runs   cores: $(nproc)"
printf '%-44s %12s %12s %8s\n' "pair (quarry-find vs)" "quarry-find" "other" "ratio"

compare "name search: find -iname" 1.0 -- \
  "$QUARRY_FIND" --name "$name" "$walk" -- \
  find "$walk" -xdev -type f -iname "$name"

compare "every file, paths: find -type f" 1.0 -- \
  "$QUARRY_FIND" "$walk" -- \
  find "$walk" -xdev -type f

compare "size search: find -size" 1.0 -- \
  "$QUARRY_FIND" --size '>100000' "$walk" -- \
  find "$walk" -xdev -type f -size +99999c

compare "all facts, tsv: find -printf" 1.0 -- \
  "$QUARRY_FIND" --format tsv "$walk" -- \
  find "$walk" -xdev -type f -printf '%s %T@ %p\n'

if [ -n "$baseline" ]; then
  compare "name search: earlier quarry-find" 1.05 -- \
    "$QUARRY_FIND" --name "$name" "$walk" -- \
    "$baseline" --name "$name" "$walk"
  compare "every file, paths: earlier quarry-find" 1.05 -- \
    "$QUARRY_FIND" "$walk" -- \
    "$baseline" "$walk"
  compare "all facts, tsv: earlier quarry-find" 1.05 -- \
    "$QUARRY_FIND" --format tsv "$walk" -- \
    "$baseline" --format tsv "$walk"
fi

compare "text, files listed: grep -rlF" 0.8 -- \
  "$QUARRY_FIND" --text "$text" "${text_dirs[@]}" -- \
  grep -rlF -- "$text" "${text_dirs[@]}"

if ((have_rg)); then
  compare "text, files listed: rg -lF -j1 -uuu" 1.0 -- \
    "$QUARRY_FIND" --text "$text" "${text_dirs[@]}" -- \
    rg -lF -j1 -uuu -- "$text" "${text_dirs[@]}"
  compare "text, ignore case: rg -i -lF -j1 -uuu" 1.0 -- \
    "$QUARRY_FIND" --text "$text" --ignore-case "${text_dirs[@]}" -- \
    rg -i -lF -j1 -uuu -- "$text" "${text_dirs[@]}"
else
  echo "rg not installed (./scripts/install-deps.sh --bench): ripgrep pairs skipped"
fi
