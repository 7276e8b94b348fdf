#!/usr/bin/env bash
# Checks that quarry-find finds exactly the files find and grep find for the same
# question on real system trees. The reference commands leave out what
# quarry-find leaves out by design: hidden directories (dot-names) are not
# entered, other file systems are not entered, and the candidates are regular
# files and links to regular files (find -xtype f).
#
#   bench/check-equal.sh [DIR...]   (default /usr/include /usr/share/doc)
#
# Environment: QUARRY_FIND, BENCH_TEXT (default copyright: found in many files,
# in both letter cases).
set -euo pipefail
source "$(dirname "$0")/common.sh"

text=${BENCH_TEXT:-copyright}
if [ $# -eq 0 ]; then
  set -- /usr/include /usr/share/doc
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Candidate files of DIR as quarry-find sees them, NUL-separated.
candidates() {
  find "$1" -xdev \( -type d -name '.*' ! -path "$1" -prune \) -o -xtype f -print0
}

# same LABEL REFERENCE-FILE -- QUARRY-FIND-ARGS...
same() {
  local label=$1 reference=$2
  shift 3
  "$QUARRY_FIND" -0 "$@" >"$work/quarry.raw" || true
  sort -z "$work/quarry.raw" >"$work/quarry"
  sort -z "$reference" >"$work/reference"
  local count
  count=$(tr -cd '\0' <"$work/reference" | wc -c)
  if cmp -s "$work/quarry" "$work/reference"; then
    printf 'same      %-48s %7d files\n' "$label" "$count"
  else
    failures=$((failures + 1))
    printf 'DIFFERENT %-48s %7d expected, %d found\n' "$label" "$count" \
      "$(tr -cd '\0' <"$work/quarry" | wc -c)"
    echo "  only from quarry-find (+) / only from the reference (-), first 10:"
    comm -z -23 "$work/quarry" "$work/reference" | tr '\0' '\n' | head -n 10 | sed 's/^/    + /'
    comm -z -13 "$work/quarry" "$work/reference" | tr '\0' '\n' | head -n 10 | sed 's/^/    - /'
  fi
}

for dir in "$@"; do
  candidates "$dir" >"$work/all"
  same "every file: $dir" "$work/all" -- "$dir"

  find "$dir" -xdev \( -type d -name '.*' ! -path "$dir" -prune \) -o -xtype f -iname '*.h' -print0 \
    >"$work/named"
  same "--name '*.h': $dir" "$work/named" -- --name '*.h' "$dir"

  xargs -0 -r grep -lZF -- "$text" <"$work/all" >"$work/text" || true
  same "--text '$text': $dir" "$work/text" -- --text "$text" "$dir"

  xargs -0 -r grep -liZF -- "$text" <"$work/all" >"$work/itext" || true
  same "--text '$text' --ignore-case: $dir" "$work/itext" -- --text "$text" --ignore-case "$dir"
done

if ((failures)); then
  echo "$failures comparisons differ"
  exit 1
fi
echo "all comparisons equal"
