#!/bin/sh
# Reads the texts to translate out of the sources into the catalogues of every
# language, keeping what translators wrote:
#   translations/quarry_<language>.ts     the window (Qt lupdate; edit with Qt Linguist)
#   po/quarry-find.pot, po/<language>.po  quarry-find (xgettext and msgmerge; any .po
#                                         editor)
# Run it from anywhere after adding, changing or removing a text, then translate the
# new entries (those marked unfinished or fuzzy, or empty). The build compiles the
# catalogues; the test TranslationsComplete names every text still missing.
#
#   update-translations.sh             updates the catalogues in the tree
#   update-translations.sh --into DIR  updates copies in DIR (translations/, po/) and
#                                      leaves the tree alone
# LUPDATE names the lupdate to use (the CMake target update-translations sets it).
set -eu
cd "$(dirname "$0")/.."

out=.
if [ "${1:-}" = "--into" ]; then
  out=$2
  mkdir -p "$out/translations" "$out/po"
  cp translations/*.ts translations/LINGUAS "$out/translations/"
  cp po/*.po po/quarry-find.pot po/LINGUAS "$out/po/"
fi

lupdate=${LUPDATE:-}
if [ -z "$lupdate" ]; then
  for candidate in lupdate6 /usr/lib/qt6/bin/lupdate lupdate; do
    if command -v "$candidate" >/dev/null 2>&1; then
      lupdate=$candidate
      break
    fi
  done
fi
[ -n "$lupdate" ] || { echo "lupdate not found: install qt6-l10n-tools" >&2; exit 1; }

languages() {
  grep -v '^#' "$1" | grep -v '^$'
}

# The window: QUARRY_TR(context, text) marks the texts, read as QT_TRANSLATE_NOOP.
sources=$(find app platform/gui platform/profile resources search results settings engine \
  -name '*.cpp' -o -name '*.h' | sort)
for language in $(languages translations/LINGUAS); do
  # lupdate's parser does not follow out-of-class definitions; those notes say nothing.
  # shellcheck disable=SC2086
  "$lupdate" -silent -no-obsolete -locations none \
    -tr-function-alias QT_TRANSLATE_NOOP+=QUARRY_TR \
    $sources -ts "$out/translations/quarry_$language.ts" 2>&1 |
    { grep -v 'Ignoring definition of undeclared qualified class' || true; } >&2
done

# quarry-find: tr() and trPlural() mark its own texts, QUARRY_TR("Engine", ...) the
# engine's (as gettext contexts).
# shellcheck disable=SC2046
xgettext --language=C++ --from-code=UTF-8 --sort-by-file --add-location=file \
  --add-comments=TRANSLATORS: \
  --keyword=tr --keyword=trPlural:1,2 --keyword=QUARRY_TR:1c,2 \
  --package-name=quarry-find --msgid-bugs-address=https://example.org/quarry \
  --output="$out/po/quarry-find.pot" $(find cli engine -name '*.cpp' -o -name '*.h' | sort)
for language in $(languages po/LINGUAS); do
  if [ -f "$out/po/$language.po" ]; then
    msgmerge --quiet --update --backup=none --sort-by-file --add-location=file \
      "$out/po/$language.po" "$out/po/quarry-find.pot"
  else
    msginit --no-translator --locale="$language" --input="$out/po/quarry-find.pot" \
      --output-file="$out/po/$language.po"
  fi
done
[ "$out" != . ] || echo "Catalogues updated: translations/*.ts, po/quarry-find.pot, po/*.po"
