#!/usr/bin/env bash
# Reads the sources into copies of the catalogues, as scripts/update-translations.sh
# does, and names every text that has no finished translation in a shipped language:
# a text added, or changed, since the catalogues were last brought up to date and
# translated. Also checks that each translation keeps the placeholders (%1, %2, ...) of
# its text in the window's catalogues, and those of quarry-find's (msgfmt -c).
#
#   check-catalogues.sh SOURCE-DIR LUPDATE
set -euo pipefail
source_dir=$1
export LUPDATE=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

"$source_dir/scripts/update-translations.sh" --into "$work"

for ts in "$work"/translations/quarry_*.ts; do
  language=${ts##*/quarry_}
  language=${language%.ts}
  # One line per text: its context, its source and whether its translation is finished.
  missing=$(awk '
    /<name>/ { sub(/.*<name>/, ""); sub(/<\/name>.*/, ""); context = $0 }
    /<source>/ { source = $0; sub(/.*<source>/, "", source); sub(/<\/source>.*/, "", source) }
    /<translation/ && (/type="unfinished"/ || /<translation><\/translation>/ || /<translation\/>/) {
      printf "%s: \"%s\"\n", context, source
    }' "$ts")
  if [ -n "$missing" ]; then
    while IFS= read -r line; do
      echo "FAIL: $language: no translation of $line (translations/quarry_$language.ts)" >&2
    done <<<"$missing"
    failures=$((failures + 1))
  fi
  # A translation that loses or adds a %1 shows the wrong words, or none, in its place.
  unequal=$(awk '
    function marks(text, found) {
      found = ""
      while (match(text, /%[1-9]/)) {
        found = found substr(text, RSTART, 2) " "
        text = substr(text, RSTART + 2)
      }
      return found
    }
    BEGIN { RS = "</message>" }
    /<source>/ && /<translation>/ {
      source = $0; sub(/.*<source>/, "", source); sub(/<\/source>.*/, "", source)
      text = $0; sub(/.*<translation>/, "", text); sub(/<\/translation>.*/, "", text)
      if (marks(source) != marks(text)) {
        gsub(/\n/, " ", source)
        printf "\"%s\" has %s\n", substr(source, 1, 80), marks(text) == "" ? "no placeholder" : "the placeholders " marks(text)
      }
    }' "$ts")
  if [ -n "$unequal" ]; then
    while IFS= read -r line; do
      echo "FAIL: $language: the translation of $line (translations/quarry_$language.ts)" >&2
    done <<<"$unequal"
    failures=$((failures + 1))
  fi
done

for po in "$work"/po/*.po; do
  language=$(basename "$po" .po)
  for kind in untranslated only-fuzzy; do
    # Each entry's msgid on one line (it may run over several), the header left out.
    entries=$(msgattrib --$kind --no-obsolete "$po" | awk '
      /^msgid / { id = substr($0, 7); collecting = 1; next }
      /^"/ && collecting { id = id $0; next }
      collecting { gsub(/""/, "", id); if (id != "") print substr(id, 1, 100); collecting = 0 }')
    if [ -n "$entries" ]; then
      while IFS= read -r line; do
        echo "FAIL: $language: ${kind#only-} $line (po/$language.po)" >&2
      done <<<"$entries"
      failures=$((failures + 1))
    fi
  done
  msgfmt --check -o /dev/null "$po" || failures=$((failures + 1))
done

if ((failures)); then
  echo "Run scripts/update-translations.sh and translate what is named above." >&2
  exit 1
fi
echo "catalogues: every text translated in $(ls "$work"/translations/*.ts | wc -l) languages of the window and $(ls "$work"/po/*.po | wc -l) of quarry-find"
