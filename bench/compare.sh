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
# where quarry-find reads on several threads it adds them all.
# BENCH_BASELINE names an earlier quarry-find binary: the name search and the
# walks are then also timed against it (with BENCH_THREADS too), to see a
# change's cost.
# BENCH_THREADS=N runs quarry-find with --threads N (default: its own choice).
# QUARRY_READ_THROTTLE=off in the environment lets every helper thread work at
# all times, even on a tree in the page cache: to see what the throttle gains.
# Regular expressions (--regex) are timed on BENCH_REGEX_DIR (default
# /usr/include) against grep -rlE and rg -l -uuu with its threads, once for each
# line of BENCH_REGEX (default: three patterns, one of them a literal
# alternation, one anchored at the line start, one with no literal prefix).
# The documents pair searches a folder of BENCH_DOCUMENTS (default 300) generated
# documents of every kind (made by quarry-make-documents, built with the tests)
# with --documents, against a shell loop of pdftotext, unzip -p, zcat, xzcat,
# bzcat and zstdcat into grep -q (poppler-utils and unzip: install-deps.sh --bench).
# Cold pairs: run as root, the page cache is dropped before every single run
# (sync; echo 3 > /proc/sys/vm/drop_caches), A and B alternating, against
# fdfind -uu (package fd-find) and rg -uuu with their default threads;
# BENCH_COLD_RUNS sets their count (default 5), BENCH_COLD=0 skips them. Not
# root: they are skipped, and the script says so. With hyperfine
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
regex_dir=${BENCH_REGEX_DIR:-/usr/include}
mapfile -t regexes <<<"${BENCH_REGEX:-(struct|union)\s+sockaddr_in6\b
^#define\s+[A-Z_]+_MAX\b
[a-z]+_nozzle[0-9]}"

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

# Drops the page cache, dentries and inodes: the next command reads from disk.
drop_caches() {
  sync
  echo 3 >/proc/sys/vm/drop_caches
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# compare LABEL TARGET -- QUARRY-COMMAND... -- OTHER-COMMAND...
# With cold=1 set by compare_cold, the page cache is dropped before each run.
cold=0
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

  local n=$runs
  if ((cold)); then
    n=$cold_runs
  else
    "${ours[@]}" >/dev/null 2>&1 || true
    "${theirs[@]}" >/dev/null 2>&1 || true
  fi
  local i a b ours_ns="" theirs_ns="" ratios=""
  for ((i = 0; i < n; i++)); do
    # Alternate who goes first, so drift in the machine's load hits both.
    if ((i % 2)); then
      ((cold)) && drop_caches
      b=$(elapsed_ns "${theirs[@]}")
      ((cold)) && drop_caches
      a=$(elapsed_ns "${ours[@]}")
    else
      ((cold)) && drop_caches
      a=$(elapsed_ns "${ours[@]}")
      ((cold)) && drop_caches
      b=$(elapsed_ns "${theirs[@]}")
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

  if ((!cold)) && [ "${BENCH_HYPERFINE:-0}" = 1 ] && command -v hyperfine >/dev/null; then
    hyperfine --warmup 1 --runs "$runs" --ignore-failure --style basic \
      "$(printf '%q ' "${ours[@]}")" "$(printf '%q ' "${theirs[@]}")"
  fi
}

compare_cold() {
  cold=1
  compare "$@"
  cold=0
}

cold_runs=${BENCH_COLD_RUNS:-5}
can_drop=0
if [ "${BENCH_COLD:-1}" != 0 ] && [ "$(id -u)" -eq 0 ] && [ -w /proc/sys/vm/drop_caches ]; then
  can_drop=1
fi
have_fd=0
command -v fdfind >/dev/null && have_fd=1

# The quarry-find command with the thread count asked for.
qf=("$QUARRY_FIND")
if [ -n "${BENCH_THREADS:-}" ]; then
  qf+=(--threads "$BENCH_THREADS")
fi

echo "quarry-find: $QUARRY_FIND"
echo "clock: ${BENCH_CLOCK:-elapsed}   walk: $walk   name: $name   text dirs: ${text_dirs[*]}   text: '$text'   runs: $runs   cores: $(nproc)   threads: ${BENCH_THREADS:-default}"
printf '%-44s %12s %12s %8s\n' "pair (quarry-find vs)" "quarry-find" "other" "ratio"

compare "name search: find -iname" 1.0 -- \
  "${qf[@]}" --name "$name" "$walk" -- \
  find "$walk" -xdev -type f -iname "$name"

compare "every file, paths: find -type f" 1.0 -- \
  "${qf[@]}" "$walk" -- \
  find "$walk" -xdev -type f

compare "size search: find -size" 1.0 -- \
  "${qf[@]}" --size '>100000' "$walk" -- \
  find "$walk" -xdev -type f -size +99999c

compare "all facts, tsv: find -printf" 1.0 -- \
  "${qf[@]}" --format tsv "$walk" -- \
  find "$walk" -xdev -type f -printf '%s %T@ %p\n'

if [ -n "$baseline" ]; then
  # The earlier binary runs with the same thread count.
  bl=("$baseline")
  if [ -n "${BENCH_THREADS:-}" ]; then
    bl+=(--threads "$BENCH_THREADS")
  fi
  compare "name search: earlier quarry-find" 1.05 -- \
    "${qf[@]}" --name "$name" "$walk" -- \
    "${bl[@]}" --name "$name" "$walk"
  compare "every file, paths: earlier quarry-find" 1.05 -- \
    "${qf[@]}" "$walk" -- \
    "${bl[@]}" "$walk"
  compare "all facts, tsv: earlier quarry-find" 1.05 -- \
    "${qf[@]}" --format tsv "$walk" -- \
    "${bl[@]}" --format tsv "$walk"
  compare "text: earlier quarry-find" 1.02 -- \
    "${qf[@]}" --text "$text" "${text_dirs[@]}" -- \
    "${bl[@]}" --text "$text" "${text_dirs[@]}"
fi

compare "text, files listed: grep -rlF" 0.8 -- \
  "${qf[@]}" --text "$text" "${text_dirs[@]}" -- \
  grep -rlF -- "$text" "${text_dirs[@]}"

if ((have_rg)); then
  compare "text, files listed: rg -lF -j1 -uuu" 1.0 -- \
    "${qf[@]}" --text "$text" "${text_dirs[@]}" -- \
    rg -lF -j1 -uuu -- "$text" "${text_dirs[@]}"
  compare "text, ignore case: rg -i -lF -j1 -uuu" 1.0 -- \
    "${qf[@]}" --text "$text" --ignore-case "${text_dirs[@]}" -- \
    rg -i -lF -j1 -uuu -- "$text" "${text_dirs[@]}"
  compare "text, files listed: rg -lF -uuu (its threads)" 1.0 -- \
    "${qf[@]}" --text "$text" "${text_dirs[@]}" -- \
    rg -lF -uuu -- "$text" "${text_dirs[@]}"
else
  echo "rg not installed (./scripts/install-deps.sh --bench): ripgrep pairs skipped"
fi

for i in "${!regexes[@]}"; do
  re=${regexes[$i]}
  echo "regex $((i + 1)): '$re' in $regex_dir"
  compare "regex $((i + 1)): grep -rlE" 1.0 -- \
    "${qf[@]}" --regex --text "$re" "$regex_dir" -- \
    grep -rlE -- "$re" "$regex_dir"
  if ((have_rg)); then
    compare "regex $((i + 1)): rg -l -uuu (its threads)" 1.0 -- \
      "${qf[@]}" --regex --text "$re" "$regex_dir" -- \
      rg -l -uuu -e "$re" -- "$regex_dir"
    compare "regex $((i + 1)), ignore case: rg -i -l -uuu" 1.0 -- \
      "${qf[@]}" --regex --ignore-case --text "$re" "$regex_dir" -- \
      rg -i -l -uuu -e "$re" -- "$regex_dir"
  fi
done
make_documents=${QUARRY_MAKE_DOCUMENTS:-$(dirname "$QUARRY_FIND")/quarry-make-documents}
if [ -x "$make_documents" ] && command -v pdftotext >/dev/null && command -v unzip >/dev/null; then
  documents=$(mktemp -d)
  trap 'rm -rf "$documents"' EXIT
  "$make_documents" "$documents" "${BENCH_DOCUMENTS:-300}"
  # What a shell user runs instead: each file through the tool for its kind.
  # (grep sees the XML of the office formats, where a word split over two runs
  # is not found; the time is what counts here.)
  # shellcheck disable=SC2016
  loop='for f in "$1"/*; do
    case $f in
      *.pdf) pdftotext -q "$f" - ;;
      *.od? | *.ot? | *.docx | *.xlsx | *.pptx | *.epub) unzip -p "$f" ;;
      *gzip) zcat "$f" ;;
      *xz) xzcat "$f" ;;
      *bzip2) bzcat "$f" ;;
      *zstd) zstdcat -q "$f" ;;
      *) cat "$f" ;;
    esac | grep -qF -- "$2" && echo "$f"
  done'
  compare "documents: pdftotext, unzip -p, zcat | grep -q" 0.5 -- \
    "${qf[@]}" --documents --text Quarry "$documents" -- \
    bash -c "$loop" _ "$documents" Quarry
else
  echo "quarry-make-documents, pdftotext or unzip missing: the documents pair skipped"
fi

if ((have_fd)); then
  compare "name search: fdfind -uu -g (its threads)" 1.0 -- \
    "${qf[@]}" --name "$name" "$walk" -- \
    fdfind -uu -g "$name" "$walk"
fi

if ((!can_drop)); then
  echo "cold pairs skipped: dropping the page cache needs root (or BENCH_COLD=0 was set)"
  exit 0
fi
echo "cold: page cache dropped before every run, $cold_runs runs"
if ((have_fd)); then
  compare_cold "cold name search: fdfind -uu -g" 1.0 -- \
    "${qf[@]}" --name "$name" "$walk" -- \
    fdfind -uu -g "$name" "$walk"
else
  echo "fdfind not installed (./scripts/install-deps.sh --bench): its cold pair skipped"
fi
compare_cold "cold name search: find -iname" 1.0 -- \
  "${qf[@]}" --name "$name" "$walk" -- \
  find "$walk" -xdev -type f -iname "$name"
if ((have_rg)); then
  compare_cold "cold text: rg -lF -uuu" 1.0 -- \
    "${qf[@]}" --text "$text" "${text_dirs[@]}" -- \
    rg -lF -uuu -- "$text" "${text_dirs[@]}"
fi
compare_cold "cold all facts, tsv: find -printf" 1.0 -- \
  "${qf[@]}" --format tsv "$walk" -- \
  find "$walk" -xdev -type f -printf '%s %T@ %p\n'
