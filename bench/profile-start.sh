#!/usr/bin/env bash
# The window's start with a 50 MB profile against its start with an empty one. The
# large profile holds the program's own entries amid 25 MB of unknown keys in its
# own section and 25 MB of other sections, all of which must survive a write.
#
#   bench/profile-start.sh [RUNS]
#
# Runs the driver RUNS times (default 7) per profile, alternating, and compares the
# medians. Environment: QUARRY_PROFILE_BENCH (default build/bin/quarry-profile-bench),
# PROFILE_MB (default 50).
# Target: start with the large profile <= 1.2 x start with the empty one.
set -euo pipefail

bench_root=$(cd "$(dirname "$0")/.." && pwd)
BENCH=${QUARRY_PROFILE_BENCH:-$bench_root/build/bin/quarry-profile-bench}
if [ ! -x "$BENCH" ]; then
  echo "quarry-profile-bench not found at $BENCH: build it first" >&2
  exit 2
fi
runs=${1:-7}
megabytes=${PROFILE_MB:-50}
export LC_ALL=C QT_QPA_PLATFORM=offscreen

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/empty" "$work/large"

# Lines of about 128 bytes: half of them unknown keys of the program's own section,
# half in other sections of 1,000 keys each.
make_large() {
  local lines=$((megabytes * 1024 * 1024 / 128))
  awk -v lines="$lines" 'BEGIN {
    pad = "";
    for (i = 0; i < 52; i++) pad = pad "ab";
    print "[QRY14]";
    print "DateStyle=hex:0100";
    print "Editor=hex:7472756500";
    for (i = 0; i < lines / 2; i++) printf "Unknown%07d=hex:%s\n", i, pad;
    for (i = 0; i < lines / 2; i++) {
      if (i % 1000 == 0) printf "\n[Other%05d]\n", i / 1000;
      printf "Key%07d=hex:%s%s\n", i, pad, "cdcd";
    }
  }' >"$work/large/profile.ini"
  chmod 600 "$work/large/profile.ini"
}
make_large
size=$(stat -c %s "$work/large/profile.ini")

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$work/empty.times"
: >"$work/large.times"
for _ in $(seq "$runs"); do
  for kind in empty large; do
    # A fresh copy each run: the previous close rewrote it.
    if [ "$kind" = large ]; then
      cp -p "$work/large/profile.ini" "$work/run.ini"
      profile=$work/run.ini
    else
      rm -f "$work/empty/profile.ini"
      profile=$work/empty/profile.ini
    fi
    cat "$profile" >/dev/null 2>&1 || true # from the page cache, as at a warm start
    "$BENCH" "$profile" 2>/dev/null | tr ' ' '\n' >>"$work/$kind.times"
  done
done

for kind in empty large; do
  start=$(grep '^start_ms=' "$work/$kind.times" | cut -d= -f2 | median)
  close=$(grep '^close_ms=' "$work/$kind.times" | cut -d= -f2 | median)
  eval "${kind}_start=$start ${kind}_close=$close"
done
ratio=$(awk -v l="$large_start" -v e="$empty_start" 'BEGIN { printf "%.2f", (e > 0 ? l / e : 0) }')
verdict=$(awk -v r="$ratio" 'BEGIN { print (r <= 1.2 ? "PASS" : "FAIL") }')
printf 'profile bytes: %s, runs: %s (medians)\n' "$size" "$runs"
printf 'empty profile: start %s ms, close %s ms\n' "$empty_start" "$empty_close"
printf 'large profile: start %s ms, close %s ms\n' "$large_start" "$large_close"
printf 'start ratio: %s (target <= 1.20): %s\n' "$ratio" "$verdict"
[ "$verdict" = PASS ]
