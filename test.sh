#!/usr/bin/env bash
# Sets up, then builds and runs every test in the release build and in the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
jobs=$(nproc)
for preset in release asan; do
  echo "== $preset build"
  cmake --preset "$preset" -DSKARN_WARNINGS_AS_ERRORS=ON >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done
