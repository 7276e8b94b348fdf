#!/usr/bin/env bash
# Makes a tree of many small files for the walk benchmarks: DIRS directories of
# FILES files each (default 1000 x 1000: a million files), named like sources
# (half *.c, half *.h) and holding a few bytes each, below DIR. Made anew on
# every run, never stored; takes some minutes.
#
#   bench/make-tree.sh DIR [DIRS [FILES]]
#   BENCH_WALK=DIR bench/compare.sh
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 DIR [DIRS [FILES]]" >&2
  exit 2
fi
root=$1
dirs=${2:-1000}
files=${3:-1000}
if [ -e "$root" ]; then
  echo "$root exists: give a new directory (or remove it first)" >&2
  exit 2
fi
mkdir -p "$root"
half=$((files / 2))
for ((d = 0; d < dirs; d++)); do
  dir=$(printf '%s/d%04d' "$root" "$d")
  mkdir "$dir"
  # split writes one file per line of its input: FILES files of one line each.
  seq 1 "$half" | split -l 1 -a 6 -d --additional-suffix=.c - "$dir/f"
  seq 1 "$((files - half))" | split -l 1 -a 6 -d --additional-suffix=.h - "$dir/g"
done
echo "$root: $dirs directories, $((dirs * files)) files"
