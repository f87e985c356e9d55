#!/usr/bin/env bash
# Sets up, builds the release configuration and runs the game headless.
# Extra arguments go to the skarnhold executable (default: play the map "Level1" with seed 1).
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target skarnhold
if [ $# -eq 0 ]; then
  set -- play --map Level1 --seed 1
fi
exec ./build/release/skarnhold "$@"
