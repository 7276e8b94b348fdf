#!/usr/bin/env bash
# Builds Quarry and runs every test: the full build (warnings as errors), then the
# engine built with Clang, whose thread-safety analysis checks the locking rules,
# then the engine and platform tests under AddressSanitizer + UndefinedBehaviorSanitizer,
# then the search-run tests under ThreadSanitizer. QUARRY_QUICK=1 skips all but the first.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
# Qt wants a private runtime folder; CI (root, no session) has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
fi
export CTEST_OUTPUT_ON_FAILURE=1

configure_and_test() {
  local dir=$1; shift
  local label=$1; shift
  cmake -S . -B "$dir" -G Ninja -DQUARRY_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" --parallel "$jobs"
  if [ -n "$label" ]; then
    ctest --test-dir "$dir" --parallel "$jobs" --label-regex "$label"
  else
    ctest --test-dir "$dir" --parallel "$jobs"
  fi
}

echo "== Build and test"
configure_and_test build "" -DCMAKE_BUILD_TYPE=RelWithDebInfo

if [ "${QUARRY_QUICK:-0}" != "1" ]; then
  echo "== Engine built with Clang: the thread-safety analysis"
  cmake -S . -B build-clang -G Ninja -DQUARRY_WERROR=ON -DQUARRY_GUI=OFF \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS=-Wthread-safety >/dev/null
  cmake --build build-clang --parallel "$jobs" --target quarry_engine
  echo "== Engine and platform tests under ASan + UBSan"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    configure_and_test build-asan "engine|platform|cli" \
      -DCMAKE_BUILD_TYPE=Debug -DQUARRY_GUI=OFF -DQUARRY_SANITIZE=address,undefined
  echo "== Search-run tests under TSan"
  TSAN_OPTIONS=halt_on_error=1 \
    configure_and_test build-tsan "threads" \
      -DCMAKE_BUILD_TYPE=Debug -DQUARRY_GUI=OFF -DQUARRY_SANITIZE=thread
fi
