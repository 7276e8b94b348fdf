#!/bin/sh
# Installs the Debian packages that building, testing and running Quarry need.
# Idempotent: only missing packages are fetched. Runs as root or through sudo.
set -eu

packages="build-essential cmake ninja-build pkg-config git clang
  libgtest-dev googletest libfuse3-dev fuse3
  libre2-dev
  man-db groff-base bash-completion
  qt6-base-dev qt6-svg-dev libqt6svg6 qt6-wayland libgl-dev libglib2.0-dev
  libarchive-dev libexpat1-dev libpoppler-private-dev
  fonts-dejavu-core
  dbus-daemon
  appstream desktop-file-utils
  qt6-tools-dev qt6-l10n-tools qt6-tools-dev-tools gettext qt6-translations-l10n"

if [ "${1:-}" = "--bench" ]; then
  packages="$packages ripgrep hyperfine fd-find poppler-utils unzip"
fi
if [ "${1:-}" = "--display" ]; then
  packages="$packages xvfb xauth"
fi
if [ "${1:-}" = "--package" ]; then
  packages="$packages dpkg-dev file lintian"
fi

missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1; then
  as_root="sudo"
else
  echo "Quarry needs these Debian packages:$missing" >&2
  echo "Run this script as root (or install sudo)." >&2
  exit 1
fi

echo "Installing:$missing"
$as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
