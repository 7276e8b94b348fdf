#!/usr/bin/env bash
# Installs quarry-find's part of the program into a temporary prefix and checks
# its manual pages there, the English one and each language's: man finds it by
# name, it renders without a warning, and it describes every option that --help
# names; and each language's catalogue is installed where the program finds it.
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

# The page and the catalogue of each language: man finds the page for the user's
# language, it renders cleanly and describes every option; the program installed
# beside its catalogue answers --help in that language.
languages=0
for localized in "$root"/share/man/*/man1/quarry-find.1; do
  [ -f "$localized" ] || continue
  language=$(basename "$(dirname "$(dirname "$localized")")")
  languages=$((languages + 1))
  found=$(LANGUAGE=$language LC_ALL=C.UTF-8 MANPATH="$root/share/man" man -w quarry-find 2>&1 || true)
  [ "$found" = "$localized" ] || fail "$language: man -w quarry-find gives '$found', not $localized"
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$localized" 2>&1 >/dev/null || true)
  [ -z "$warnings" ] || fail "$language: warnings while rendering: $warnings"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$localized" 2>/dev/null)
  for option in $options; do
    grep -qF -- "$option" <<<"$text" || fail "$language: the page does not describe $option"
  done
  [ -f "$root/share/locale/$language/LC_MESSAGES/quarry-find.mo" ] ||
    fail "$language: no catalogue installed"
  english=$("$program" --help | head -1)
  translated=$(LANGUAGE=$language LC_ALL=C.UTF-8 "$root/bin/quarry-find" --help | head -1)
  [ -n "$translated" ] && [ "$translated" != "$english" ] ||
    fail "$language: the installed quarry-find answers --help in English"
done
((languages > 0)) || fail "no manual page in another language"

finish "man page: installed, found by man, renders cleanly, $(wc -w <<<"$options") options described, in English and $languages other languages"
