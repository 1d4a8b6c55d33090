#!/usr/bin/env bash
# Builds the fuzz targets with clang (build/fuzz) and runs them, each on a fresh corpus seeded from
# the project's own files, for the given time. What a run finds (crashes, time-outs, leaks, memory
# blow-ups) is kept in build/fuzz/findings/<target>/; each run's corpus in build/fuzz/corpus/<target>/
# and its log in build/fuzz/logs/<target>.log. A summary line per target ends the output.
#
#   fuzz/run.sh [SECONDS] [TARGET...]     default: 600 seconds, every target
#   JOBS=4 fuzz/run.sh 600                targets run JOBS at a time (default 4)
#
# A finding is reproduced by running the target on the file: build/fuzz/fuzz/<target> FILE
# (FUZZ_LOG=1 shows the game's log lines). Every finding belongs in a table test of the normal suite.
#
# Status 1 when a target does not build (clang warnings are errors), does not run, or finds
# anything in this run; the log of such a target is printed after the summary. CI runs every
# target this way for a short while (.ci/run).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
jobs=${JOBS:-4}
build=build/fuzz

# libFuzzer's runtime is only recommended by clang, and set-up installs no recommendations.
scripts/setup.sh clang libclang-rt-14-dev
CC=clang CXX=clang++ cmake -S . -B $build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOLVI_FUZZ=ON \
  -DZOLVI_TESTS=OFF -DZOLVI_BENCH=OFF -DZOLVI_WERROR=ON > /dev/null
all=()
for f in fuzz/fuzz_*.cpp; do all+=("$(basename "$f" .cpp)"); done
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=("${all[@]}")
cmake --build $build -j"$(nproc)" --target "${targets[@]}" zolvi_resources

# Seeds: the project's own files for each reader, beside the few written for it in fuzz/seeds/.
seed() {
  local target=$1 dir=$build/seeds/$1
  rm -rf "$dir"
  mkdir -p "$dir"
  local name=${target#fuzz_}
  [[ -d fuzz/seeds/$name ]] && cp fuzz/seeds/$name/* "$dir"/
  case $name in
    save_file) cp tests/data/savedata/data.dat "$dir"/ ;;
    save_body) tail -c +21 tests/data/savedata/data.dat > "$dir"/data.body ;;
    save_tree) cp tests/data/xxtea/cases.json "$dir"/ ;;
    layout) cp tests/data/ui/*.json "$dir"/ ; [[ -d res/ui ]] && cp res/ui/*.json "$dir"/ ;;
    armature) cp tests/data/ani/*.json "$dir"/ ; cp $build/res/ani/*.json "$dir"/ 2>/dev/null || true ;;
  esac
  true
}

run() {
  local target=$1
  local corpus=$build/corpus/$target findings=$build/findings/$target log=$build/logs/$target.log
  rm -rf "$corpus"
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  # Findings of earlier runs stay; this run is judged by what it adds.
  find "$findings" -type f | wc -l > "$build/logs/$target.before"
  seed "$target"
  (cd $build && ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}" \
    "./fuzz/$target" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="findings/$target/" "corpus/$target" "seeds/$target") > "$log" 2>&1 || true
}

pids=()
for t in "${targets[@]}"; do
  run "$t" &
  pids+=($!)
  while [[ $(jobs -rp | wc -l) -ge $jobs ]]; do sleep 5; done
done
wait

printf '%-18s %12s %8s %10s %s\n' target executions seconds "new finds" "(crash/timeout/oom as libFuzzer counts them)"
failed=()
for t in "${targets[@]}"; do
  log=$build/logs/$t.log
  last=$(grep -E '^#[0-9]+: cov' "$log" | tail -1 || true)
  execs=$(sed -E 's/^#([0-9]+):.*/\1/' <<< "$last")
  secs=$(sed -nE 's/.* time: ([0-9]+)s.*/\1/p' <<< "$last")
  counts=$(sed -nE 's|.*oom/timeout/crash: ([0-9/]+).*|\1|p' <<< "$last")
  added=$(( $(find "$build/findings/$t" -type f | wc -l) - $(cat "$build/logs/$t.before") ))
  printf '%-18s %12s %8s %10s %s\n' "$t" "${execs:-?}" "${secs:-?}" "$added" "${counts:-?}"
  # A target that never reported coverage did not run.
  if [[ -z $execs || $added -gt 0 || ( -n $counts && $counts != 0/0/0 ) ]]; then failed+=("$t"); fi
done
for t in "${failed[@]}"; do
  echo
  echo "== $t: $build/logs/$t.log (findings in $build/findings/$t/)"
  tail -n 60 "$build/logs/$t.log"
done
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "fuzz targets that failed: ${failed[*]}" >&2
  exit 1
fi
