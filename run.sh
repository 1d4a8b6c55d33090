#!/usr/bin/env bash
# Set-up, Release build, and the game in a window.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DZOLVI_TESTS=OFF -DZOLVI_BENCH=OFF > /dev/null
cmake --build build/release --target zolvi -j"$(nproc)"
cd build/release
exec ./zolvi "$@"
