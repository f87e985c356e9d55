#!/usr/bin/env bash
# Installs what the build needs on a Debian 12 machine (as root, or with sudo available).
set -euo pipefail
# clang and its sanitizer and libFuzzer runtimes build the fuzz targets; clang-format checks the layout.
PACKAGES=(build-essential cmake ninja-build ccache libgtest-dev libgmock-dev libbenchmark-dev
          clang libclang-rt-dev clang-format)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
fi
