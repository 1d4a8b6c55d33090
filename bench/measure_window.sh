#!/usr/bin/env bash
# Measures what a player's machine pays for the game: the Release build started in a window under
# Xvfb (no GPU, no sound card needed), and the same build headless. Prints, as medians over the runs:
#   - start to the first presented frame (from the exec to the first SDL_RenderPresent),
#   - CPU share of one core while the window sits idle, and the frames presented meanwhile,
#   - peak memory (VmHWM) with the window open, and peak memory of a headless run.
#
# Usage: bench/measure_window.sh [--runs N] [--idle SECONDS] [--game PATH/TO/zolvi] [--keep]
#   --game   measure an already built game (its folder must hold res/); default: build this tree's
#            Release game into build/release first
#   --keep   keep the work folder (logs of every run, the probe file) and print where it is
#
# Each scenario is a function `scenario_NAME` run once the window has shown its first frame; it
# prints "name<TAB>value" rows that the summary takes medians of. Add one to SCENARIOS to measure
# more (a played level: drive the window with `click X Y` / `key NAME`, then `measure_idle_cpu`).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"

RUNS=3
IDLE=20
GAME=""
KEEP=0
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) RUNS="$2"; shift 2 ;;
    --idle) IDLE="$2"; shift 2 ;;
    --game) GAME="$(realpath "$2")"; shift 2 ;;
    --keep) KEEP=1; shift ;;
    -h|--help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument '$1' (see --help)" >&2; exit 2 ;;
  esac
done
SCENARIOS=(idle)

if [ -z "$GAME" ]; then
  "$ROOT/scripts/setup.sh"
  cmake -S "$ROOT" -B "$ROOT/build/release" -DCMAKE_BUILD_TYPE=Release -DZOLVI_TESTS=OFF -DZOLVI_BENCH=OFF > /dev/null
  cmake --build "$ROOT/build/release" --target zolvi -j8 > /dev/null
  GAME="$ROOT/build/release/zolvi"
fi
GAME_DIR="$(dirname "$GAME")"
for tool in Xvfb xdotool cc; do
  command -v "$tool" > /dev/null || { echo "$tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done

WORK="$(mktemp -d /tmp/zolvi-measure.XXXXXX)"
XVFB_PID=""
GAME_PID=""
cleanup() {
  if [ -n "$GAME_PID" ]; then kill "$GAME_PID" 2> /dev/null || true; fi
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2> /dev/null || true; fi
  if [ "$KEEP" = 1 ]; then echo "work folder kept: $WORK" >&2; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

cc -shared -fPIC -O2 -o "$WORK/present_probe.so" "$ROOT/bench/present_probe.c" -ldl

# shellcheck source=bench/xvfb.sh
. "$ROOT/bench/xvfb.sh"
start_xvfb

now_ns() { local t=$EPOCHREALTIME; echo $(( ${t/./} * 1000 )); }
probe_first_ns() { [ -s "$PROBE" ] && read -r first _ < "$PROBE" && echo "$first" || echo 0; }
probe_presents() { [ -s "$PROBE" ] && read -r _ count < "$PROBE" && echo $((10#$count)) || echo 0; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
window_id() { xdotool search --onlyvisible --pid "$GAME_PID" 2> /dev/null | head -1; }
# Window coordinates, pixels from the top-left of the game's window.
click() { xdotool mousemove --window "$(window_id)" "$1" "$2" click 1; }
key() { xdotool key --window "$(window_id)" "$1"; }

# Starts the game in a window with a fresh save folder and waits for its first presented frame;
# sets GAME_PID and prints the time from exec to the first present.
start_game() {
  local run=$1
  PROBE="$WORK/probe-$run"
  rm -f "$PROBE"
  mkdir -p "$WORK/data-$run"
  local t0
  t0=$(now_ns)
  (cd "$GAME_DIR" && ZOLVI_DATA_DIR="$WORK/data-$run" ZOLVI_PROBE_FILE="$PROBE" LD_PRELOAD="$WORK/present_probe.so" \
    exec "$GAME" > "$WORK/game-$run.log" 2>&1) &
  GAME_PID=$!
  local first=0
  for _ in $(seq 400); do
    first=$(probe_first_ns)
    [ "$first" != 0 ] && break
    kill -0 "$GAME_PID" 2> /dev/null || break
    sleep 0.025
  done
  if [ "$first" = 0 ]; then echo "run $run: no frame was presented (see $WORK/game-$run.log)" >&2; KEEP=1; exit 1; fi
  printf 'start to first frame (ms)\t%s\n' "$(awk -v ns=$((first - t0)) 'BEGIN { printf "%.0f", ns / 1e6 }')"
}

stop_game() {
  kill -TERM "$GAME_PID" 2> /dev/null || true
  wait "$GAME_PID" 2> /dev/null || true
  GAME_PID=""
}

# CPU share of one core and frames presented over IDLE seconds from now.
measure_idle_cpu() {
  local label=$1 hz ticks0 ticks1 p0 p1
  hz=$(getconf CLK_TCK)
  ticks0=$(cpu_ticks "$GAME_PID"); p0=$(probe_presents)
  sleep "$IDLE"
  ticks1=$(cpu_ticks "$GAME_PID"); p1=$(probe_presents)
  printf '%s CPU (%% of a core)\t%s\n' "$label" "$(awk -v d=$((ticks1 - ticks0)) -v hz="$hz" -v s="$IDLE" \
    'BEGIN { printf "%.1f", 100 * d / hz / s }')"
  printf '%s frames presented per second\t%s\n' "$label" "$(awk -v d=$((p1 - p0)) -v s="$IDLE" \
    'BEGIN { printf "%.1f", d / s }')"
}

scenario_idle() {
  sleep 1  # let the start-up's last work settle
  measure_idle_cpu "idle window"
  printf 'peak memory, window (MiB)\t%s\n' "$(awk -v kb="$(peak_kb "$GAME_PID")" 'BEGIN { printf "%.1f", kb / 1024 }')"
  printf 'log lines\t%s\n' "$(wc -l < "$WORK/game-$RUN.log")"
}

measure_headless() {
  local kb
  kb=$(cd "$GAME_DIR" && ZOLVI_DATA_DIR="$WORK/data-headless-$RUN" ZOLVI_HEADLESS=1 \
    /usr/bin/time -f '%M' -o "$WORK/time-$RUN" "$GAME" --frames 600 > "$WORK/headless-$RUN.log" 2>&1; cat "$WORK/time-$RUN")
  printf 'peak memory, headless (MiB)\t%s\n' "$(awk -v kb="$kb" 'BEGIN { printf "%.1f", kb / 1024 }')"
}

echo "game: $GAME  display: $DISPLAY  runs: $RUNS  idle: ${IDLE}s" >&2
for RUN in $(seq "$RUNS"); do
  for scenario in "${SCENARIOS[@]}"; do
    start_game "$RUN" > "$WORK/rows-$RUN"
    "scenario_$scenario" >> "$WORK/rows-$RUN"
    stop_game
  done
  measure_headless >> "$WORK/rows-$RUN"
  sed "s/^/run $RUN: /" "$WORK/rows-$RUN" >&2
  cat "$WORK/rows-$RUN" >> "$WORK/rows"
done

echo "medians of $RUNS runs:"
awk -F '\t' '
  { if (!($1 in n)) order[++k] = $1; v[$1, ++n[$1]] = $2 }
  END {
    for (i = 1; i <= k; ++i) {
      name = order[i]; m = n[name]
      for (a = 1; a <= m; ++a) s[a] = v[name, a]
      for (a = 1; a <= m; ++a) for (b = a + 1; b <= m; ++b) if (s[b] + 0 < s[a] + 0) { t = s[a]; s[a] = s[b]; s[b] = t }
      med = (m % 2) ? s[(m + 1) / 2] : (s[m / 2] + s[m / 2 + 1]) / 2
      printf "  %-40s %s\n", name, med
    }
  }' "$WORK/rows"
