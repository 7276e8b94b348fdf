#!/bin/sh
# Builds Quarry and starts it. Everything it needs is installed first.
set -eu
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel
if [ -x build/bin/quarry ]; then
  # Without a display (a server, CI) Qt can still run on its offscreen platform.
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    export QT_QPA_PLATFORM=offscreen
  fi
  exec build/bin/quarry "$@"
fi
exec build/bin/quarry-find --help
