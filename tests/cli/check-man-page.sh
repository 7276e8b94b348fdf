#!/usr/bin/env bash
# Installs quarry-find's part of the program into a temporary prefix and checks
# its manual page there: man finds it by name, it renders without a warning,
# and it describes every option that --help names.
#
#   check-man-page.sh CMAKE BUILD-DIR QUARRY-FIND
set -euo pipefail
cmake=$1 build=$2 program=$3
source "$(dirname "${BASH_SOURCE[0]}")/../support/install-check.sh"

"$cmake" --install "$build" --prefix "$root" --component quarry-find >/dev/null
page="$root/share/man/man1/quarry-find.1"
[ -f "$page" ] || { echo "FAIL: not installed at $page" >&2; exit 1; }

found=$(MANPATH="$root/share/man" man -w quarry-find 2>&1 || true)
[ "$found" = "$page" ] || fail "man -w quarry-find gives '$found', not $page"

# The check Debian's lintian makes: every troff warning shows on stderr.
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
  man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null || true)
[ -z "$warnings" ] || fail "warnings while rendering: $warnings"

text=$(LC_ALL=C MANWIDTH=200 man -l "$page" 2>/dev/null)
[ -n "$text" ] || fail "the page renders empty"
options=$("$program" --help | grep -E '^  -' |
  grep -oE '(^|[[:space:],])-(-[a-z][a-z-]*|[0-9a-z])\b' | sed 's/^[[:space:],]*//' | sort -u)
[ -n "$options" ] || fail "--help names no option"
for option in $options; do
  grep -qF -- "$option" <<<"$text" || fail "the page does not describe $option"
done
grep -q 'EXIT STATUS' <<<"$text" || fail "no EXIT STATUS section"

finish "man page: installed, found by man, renders cleanly, $(wc -w <<<"$options") options described"
