#!/usr/bin/env bash
# Builds every benchmark in the Release tree (build/release, the one ./run.sh uses) and runs each
# once, briefly, so that none stops building or running unnoticed. The figures mean little: the
# programs run side by side, each for a moment (bench_window_scroll on a private Xvfb). Status 1
# when one fails to build or exits non-zero; every program's output is printed.
#
#   bench/run_once.sh [MIN_TIME]     seconds per benchmark, default 0.01
set -euo pipefail
cd "$(dirname "$0")/.."
min_time=${1:-0.01}
build=build/release

scripts/setup.sh
cmake -S . -B $build -DCMAKE_BUILD_TYPE=Release -DZOLVI_TESTS=OFF -DZOLVI_BENCH=ON -DZOLVI_WERROR=ON > /dev/null
cmake --build $build --target benchmarks -j"$(nproc)"

WORK=$(mktemp -d)
source bench/xvfb.sh
start_xvfb
trap 'kill "$XVFB_PID" 2> /dev/null || true; rm -rf "$WORK"' EXIT

names=()
pids=()
for src in bench/bench_*.cpp; do
  name=$(basename "$src" .cpp)
  names+=("$name")
  # Google Benchmark reports a benchmark that skips itself with an error but still exits 0.
  (cd $build && ZOLVI_DATA_DIR="$WORK/data-$name" "./bench/$name" --benchmark_min_time="$min_time" \
    > "$WORK/$name.log" 2>&1; echo $? > "$WORK/$name.status") &
  pids+=($!)
done
# Not a bare wait: Xvfb runs in the background as well.
for pid in "${pids[@]}"; do wait "$pid"; done

failed=()
for name in "${names[@]}"; do
  echo "== $name"
  cat "$WORK/$name.log"
  status=$(cat "$WORK/$name.status")
  if [[ $status != 0 ]] || grep -q "ERROR OCCURRED" "$WORK/$name.log"; then failed+=("$name"); fi
done
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "benchmarks that failed: ${failed[*]}" >&2
  exit 1
fi
echo "every benchmark ran once: ${names[*]}"
