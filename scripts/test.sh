#!/usr/bin/env bash
# Builds everything and runs every test: once in the normal build, once under
# AddressSanitizer, LeakSanitizer and UBSan; then builds the fuzz targets and
# runs each for a short while.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"

"$here/scripts/setup.sh" "$here/build"
(cd "$here/build" && ctest --output-on-failure -j"$jobs")

"$here/scripts/setup.sh" "$here/build-asan" -DBRINDLEMOOR_SANITIZE=ON -DBRINDLEMOOR_BENCH=OFF
(cd "$here/build-asan" && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j"$jobs")

# Only the fuzz targets and what they need are built; any crash fails.
"$here/scripts/fuzz.sh" 25
