#!/bin/sh
# Builds a release of Quarry and packs it as dist/quarry_<version>_<arch>.deb, to be
# installed with `apt install ./dist/quarry_*.deb`. Everything it needs is installed
# first. lintian then checks the package: its errors fail the script, its warnings are
# shown.
set -eu
cd "$(dirname "$0")"
./scripts/install-deps.sh --package

# Debian's own compiler and linker flags: the hardening of a Debian package (fortify,
# stack protector, read-only relocations, bind now) and no build path in the binaries.
# CMake reads CFLAGS, CXXFLAGS and LDFLAGS when it first configures build-package/.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)"
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CFLAGS CXXFLAGS LDFLAGS

cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARRY_TESTS=OFF >/dev/null
cmake --build build-package --parallel
rm -rf build-package/cpack
cpack --config build-package/CPackConfig.cmake -B "$PWD/build-package/cpack"
mkdir -p dist
for deb in build-package/cpack/*.deb; do
  mv "$deb" dist/
  echo "Wrote dist/$(basename "$deb")"
  lintian --info --fail-on error "dist/$(basename "$deb")"
done
