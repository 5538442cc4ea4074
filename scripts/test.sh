#!/usr/bin/env bash
# Builds Hexpop and runs every test.
#   scripts/test.sh             release build with warnings as errors, in build/
#   scripts/test.sh --sanitize  the same tests with address and undefined-behaviour sanitizers, in build-asan/
set -euo pipefail
HEXPOP_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$HEXPOP_ROOT/scripts/deps.sh"
hexpop_ensure_packages

if [ "${1:-}" = "--sanitize" ]; then
  build="$HEXPOP_ROOT/build-asan"
  hexpop_build "$build" all -DHEXPOP_WERROR=ON -DHEXPOP_SANITIZE=ON -DHEXPOP_BENCH=OFF
else
  build="$HEXPOP_ROOT/build"
  hexpop_build "$build" all -DHEXPOP_WERROR=ON
fi
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300
