#!/usr/bin/env bash
# Sets up, builds the release configuration and runs the game headless.
# Extra arguments go to the skarnhold executable (default: play a whole round of the game with seed 1).
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target skarnhold
if [ $# -eq 0 ]; then
  set -- play --seed 1
fi
exec ./build/release/skarnhold "$@"
