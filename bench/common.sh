# Shared set-up of the bench scripts: where quarry-find is, a fixed locale.
# Sourced, not run.

bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QUARRY_FIND=${QUARRY_FIND:-$bench_root/build/bin/quarry-find}
if [ ! -x "$QUARRY_FIND" ]; then
  echo "quarry-find not found at $QUARRY_FIND: build it first (./test.sh or cmake)," >&2
  echo "or name it with QUARRY_FIND=/path/to/quarry-find" >&2
  exit 2
fi
# The same byte-wise rules for every tool: grep's case folding and matching
# are then those of quarry-find (ASCII letters only).
export LC_ALL=C
