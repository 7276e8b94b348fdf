#!/usr/bin/env bash
# Installs the desktop part of the program (entry, icon, AppStream metadata) under a
# temporary root, as a package puts it under /usr, and checks it there with one
# validator: desktop-file-validate, or appstreamcli. Skips (77) when the validator is
# not installed (./scripts/install-deps.sh installs both).
#
#   check-desktop-metadata.sh desktop-file|appstream CMAKE BUILD-DIR DESKTOP-ID
set -uo pipefail
check=$1 cmake=$2 build=$3 id=$4
source "$(dirname "${BASH_SOURCE[0]}")/../support/install-check.sh"

DESTDIR=$root "$cmake" --install "$build" --prefix /usr --component desktop >/dev/null || exit 1
entry=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
for file in "$entry" "$metainfo" "$root/usr/share/icons/hicolor/scalable/apps/$id.svg"; do
  [ -f "$file" ] || { echo "FAIL: not installed: ${file#"$root"}" >&2; exit 1; }
done

case $check in
desktop-file)
  command -v desktop-file-validate >/dev/null || { echo "desktop-file-validate not installed"; exit 77; }
  # It prints nothing for an entry without errors, warnings or hints.
  report=$(desktop-file-validate "$entry" 2>&1)
  [ -z "$report" ] || fail "desktop-file-validate: $report"
  grep -qx 'Exec=quarry %F' "$entry" || fail "the entry does not hand the program its folders"
  grep -qx "Icon=$id" "$entry" || fail "the entry's icon is not the installed $id.svg"
  ;;
appstream)
  command -v appstreamcli >/dev/null || { echo "appstreamcli not installed"; exit 77; }
  report=$(appstreamcli validate --no-net "$metainfo" 2>&1)
  status=$?
  # Errors (E:) and warnings (W:) fail; infos and pedantic notes do not.
  if ((status != 0)) || grep -qE '^[EW]:' <<<"$report"; then
    fail "appstreamcli validate: $report"
  fi
  ;;
*)
  echo "unknown check '$check'" >&2
  exit 2
  ;;
esac

finish "$check: ${entry#"$root"} and ${metainfo#"$root"} pass"
