#!/usr/bin/env bash
# Set-up, Release build, and the game in a window. Arguments go to the game (./run.sh --help lists
# them) and are read from the folder run.sh was started in.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
"$ROOT/scripts/setup.sh"
cmake -S "$ROOT" -B "$ROOT/build/release" -DCMAKE_BUILD_TYPE=Release -DZOLVI_TESTS=OFF -DZOLVI_BENCH=OFF > /dev/null
cmake --build "$ROOT/build/release" --target zolvi -j"$(nproc)"
exec "$ROOT/build/release/zolvi" "$@"
