#!/usr/bin/env bash
# Set-up, a sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer) and every ctest test;
# arguments go to ctest. The README says what runs; CI adds the benchmarks and fuzz targets (.ci/run).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOLVI_SANITIZE=ON -DZOLVI_WERROR=ON \
  -DZOLVI_BENCH=OFF > /dev/null
cmake --build build/asan -j"$(nproc)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
cd build/asan
ctest --output-on-failure -j"$(nproc)" "$@"
