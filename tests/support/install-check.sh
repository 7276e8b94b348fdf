# Sourced by the checks that install a part of the program under a temporary folder and
# look at it there. Gives them that folder, $root (removed on exit), fail(), which
# names a failure and counts it, and finish(), which ends the check.

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Exits 1 after any failure, else prints the report given and exits 0.
finish() {
  if ((failures)); then
    exit 1
  fi
  echo "$1"
  exit 0
}
