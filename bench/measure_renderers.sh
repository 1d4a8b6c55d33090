#!/usr/bin/env bash
# Measures the renderers a desktop without a GPU offers, drawing a whole screen that scrolls (the
# run's kind of frame, bench_window_scroll) in a 1024x768 window under Xvfb: Mesa's software GL
# (llvmpipe) through SDL's OpenGL and OpenGL ES 2 renderers with the rasteriser threads
# LP_NUM_THREADS allows, and SDL's software renderer, its picture put on the window either by X11
# shared memory or through a GL texture (SDL_FRAMEBUFFER_ACCELERATION). For each: real time and
# CPU time of the whole process per frame, and the share of one core that 60 such frames a second
# cost.
#
# Usage: bench/measure_renderers.sh [--build DIR] [--min-time SECONDS]
#   --build  a Release build folder holding bench/bench_window_scroll (default: build/rel, built here)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$ROOT/build/rel"
MIN_TIME=3
BUILT=0
while [ $# -gt 0 ]; do
  case "$1" in
    --build) BUILD="$(realpath "$2")"; BUILT=1; shift 2 ;;
    --min-time) MIN_TIME="$2"; shift 2 ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument '$1' (see --help)" >&2; exit 2 ;;
  esac
done
if [ "$BUILT" = 0 ]; then
  "$ROOT/scripts/setup.sh"
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DZOLVI_TESTS=OFF > /dev/null
  cmake --build "$BUILD" --target bench_window_scroll -j8 > /dev/null
fi
BENCH="$BUILD/bench/bench_window_scroll"

WORK="$(mktemp -d /tmp/zolvi-renderers.XXXXXX)"
XVFB_PID=""
trap '[ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2> /dev/null; rm -rf "$WORK"' EXIT
# shellcheck source=bench/xvfb.sh
. "$ROOT/bench/xvfb.sh"
start_xvfb

SETTINGS=(
  "SDL_RENDER_DRIVER=opengl"
  "SDL_RENDER_DRIVER=opengl LP_NUM_THREADS=0"
  "SDL_RENDER_DRIVER=opengl LP_NUM_THREADS=1"
  "SDL_RENDER_DRIVER=opengl LP_NUM_THREADS=2"
  "SDL_RENDER_DRIVER=opengl LP_NUM_THREADS=4"
  "SDL_RENDER_DRIVER=opengles2"
  "SDL_RENDER_DRIVER=opengles2 LP_NUM_THREADS=2"
  "SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0"
  "SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=1"
  "(the game's own choice)"
)
printf '%-58s %-10s %9s %9s %12s\n' "setting" "renderer" "real ms" "CPU ms" "core at 60Hz"
for setting in "${SETTINGS[@]}"; do
  vars=()
  [[ "$setting" == "("* ]] || read -r -a vars <<< "$setting"
  line=$(cd "$BUILD" && env "${vars[@]}" "$BENCH" --benchmark_min_time="$MIN_TIME" --benchmark_format=csv 2> /dev/null |
    grep '^"BM_ScrollFullScreenInAWindow' || true)
  if [ -z "$line" ]; then
    printf '%-58s %s\n' "$setting" "(failed)"
    continue
  fi
  # name,iterations,real_time,cpu_time,time_unit,bytes_per_second,items_per_second,label,error_occurred,...
  echo "$line" | awk -F, -v s="$setting" '{ gsub(/"/, "", $8);
    printf "%-58s %-10s %9.2f %9.2f %11.0f%%\n", s, $8, $3, $4, $4 * 60 / 10 }'
done
