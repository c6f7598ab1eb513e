#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build, then the same suite
# under AddressSanitizer + UndefinedBehaviorSanitizer, then the bounded fuzz runs.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup
jobs=$(nproc 2>/dev/null || echo 2)

echo "== include check"
scripts/check_includes

echo "== build (build/)"
scripts/build build
echo "== tests (build/)"
(cd build && ctest --output-on-failure -j "$jobs") | tee build/ctest.log

echo "== build (build-asan/, AddressSanitizer + UndefinedBehaviorSanitizer)"
scripts/build build-asan -DOV_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== tests (build-asan/)"
(cd build-asan && UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j "$jobs") \
  | tee build-asan/ctest.log

if [ -x scripts/fuzz ]; then
  scripts/fuzz
fi

# One closing line over both runs (pipefail has already stopped us on any failure).
total=$(awk '/tests failed out of/ { n += $NF } END { print n + 0 }' build/ctest.log build-asan/ctest.log)
echo "tests: ${total:-0} passed, 0 failed"
