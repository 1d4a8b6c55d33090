#!/usr/bin/env bash
# Measures what a player's machine pays for the game: the Release build started in a window under
# Xvfb (no GPU, no sound card needed) and a level played in it by mouse clicks, as a child plays it,
# and the same build headless. Prints, as medians over the runs:
#   - start to the first drawn title frame (from the exec to the first SDL_RenderPresent),
#   - CPU share of one core, and frames presented per second, while the title sits at rest once
#     its entrance is over, and while map 1 level 1 is played (the run scrolling, every question
#     answered by clicks on the keypad, from the run scene's start to the boss's defeat),
#   - peak memory (VmHWM) of the window's game after the level and again once it went back through
#     the level select to the main menu (and its memory then), and of a headless run.
#
# Usage: bench/measure_window.sh [--runs N] [--idle SECONDS] [--game PATH/TO/zolvi] [--keep]
#   --game   measure an already built game (its folder must hold res/); default: build this tree's
#            Release game into build/release first
#   --idle   how long the title is watched at rest (default 20 s)
#   --keep   keep the work folder (logs of every run, the probe file) and print where it is
# Needs Xvfb and xdotool (scripts/setup.sh installs them); ends with a message and status 1 without.
#
# Each scenario is a function `scenario_NAME` run once the window has shown its first frame; it
# prints "name<TAB>value" rows that the summary takes medians of. Add one to SCENARIOS to measure
# more; the clicks and waits of tests/window/play_steps.sh (`click X Y`, `expect_log`, the screens'
# steps) and `key NAME` drive the window, `measure_cpu` measures.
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
    -h|--help) sed -n '2,22p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument '$1' (see --help)" >&2; exit 2 ;;
  esac
done
SCENARIOS=(level)
need_tools() {
  for tool in "$@"; do
    command -v "$tool" > /dev/null || { echo "$tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
  done
}
[ -n "$GAME" ] && need_tools Xvfb xdotool cc

if [ -z "$GAME" ]; then
  "$ROOT/scripts/setup.sh"
  cmake -S "$ROOT" -B "$ROOT/build/release" -DCMAKE_BUILD_TYPE=Release -DZOLVI_TESTS=OFF -DZOLVI_BENCH=OFF > /dev/null
  cmake --build "$ROOT/build/release" --target zolvi -j8 > /dev/null
  GAME="$ROOT/build/release/zolvi"
fi
GAME_DIR="$(dirname "$GAME")"
need_tools Xvfb xdotool cc /usr/bin/time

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

# shellcheck source=tests/window/play_steps.sh
. "$ROOT/tests/window/play_steps.sh"
# The game is pointed at a closed port on this machine: no server is asked, as on a machine offline.
CLOSED_PORT="$(closed_loopback_port)" || { echo "no free port on 127.0.0.1" >&2; exit 1; }

now_ns() { local t=$EPOCHREALTIME; echo $(( ${t/./} * 1000 )); }
probe_first_ns() { [ -s "$PROBE" ] && read -r first _ < "$PROBE" && echo "$first" || echo 0; }
probe_presents() { [ -s "$PROBE" ] && read -r _ count < "$PROBE" && echo $((10#$count)) || echo 0; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
key() { xdotool key --window "$win" "$1"; }
fail() {
  echo "run $RUN: $*" >&2
  echo "---- last lines of the game's log ($log) ----" >&2
  tail -n 20 "$log" >&2
  KEEP=1
  exit 1
}

# Starts the game in a window with a fresh save folder and waits for its first presented frame;
# sets GAME_PID (and `game_pid`, `log` for the play steps) and prints the time from exec to the first
# present, which is the title's first frame: the game's start-up sets the title running before the
# frame loop begins.
start_game() {
  local run=$1
  PROBE="$WORK/probe-$run"
  rm -f "$PROBE"
  mkdir -p "$WORK/data-$run"
  local t0
  t0=$(now_ns)
  log="$WORK/game-$run.log"
  (cd "$GAME_DIR" && ZOLVI_HTTP_SERVER_PATH=127.0.0.1 ZOLVI_HTTP_SERVER_PORT="$CLOSED_PORT" \
    ZOLVI_DATA_DIR="$WORK/data-$run" ZOLVI_PROBE_FILE="$PROBE" LD_PRELOAD="$WORK/present_probe.so" \
    exec "$GAME" > "$WORK/game-$run.log" 2>&1) &
  GAME_PID=$!
  game_pid=$GAME_PID
  local first=0
  for _ in $(seq 400); do
    first=$(probe_first_ns)
    [ "$first" != 0 ] && break
    kill -0 "$GAME_PID" 2> /dev/null || break
    sleep 0.025
  done
  if [ "$first" = 0 ]; then echo "run $run: no frame was presented (see $WORK/game-$run.log)" >&2; KEEP=1; exit 1; fi
  grep -qF "LOAD ORVELANE_ZOLVI FRAMEWORK" "$log" || fail "a frame was presented before the game's start-up made the title"
  printf 'start to first title frame (ms)\t%s\n' "$(awk -v ns=$((first - t0)) 'BEGIN { printf "%.0f", ns / 1e6 }')"
}

stop_game() {
  kill -TERM "$GAME_PID" 2> /dev/null || true
  wait "$GAME_PID" 2> /dev/null || true
  GAME_PID=""
}

# CPU share of one core and frames presented between two marks, each made by `cpu_mark`.
cpu_mark() { echo "$(cpu_ticks "$GAME_PID") $(probe_presents) $(now_ns)"; }
cpu_report() {
  local label=$1 hz ticks0 p0 t0 ticks1 p1 t1
  read -r ticks0 p0 t0 <<< "$2"
  read -r ticks1 p1 t1 <<< "$3"
  hz=$(getconf CLK_TCK)
  printf '%s CPU (%% of a core)\t%s\n' "$label" "$(awk -v d=$((ticks1 - ticks0)) -v hz="$hz" -v ns=$((t1 - t0)) \
    'BEGIN { printf "%.1f", 100 * d / hz / (ns / 1e9) }')"
  printf '%s frames presented per second\t%s\n' "$label" "$(awk -v d=$((p1 - p0)) -v ns=$((t1 - t0)) \
    'BEGIN { printf "%.1f", d / (ns / 1e9) }')"
}
# The same over the next $2 seconds (default IDLE) from now.
measure_cpu() {
  local from
  from=$(cpu_mark)
  sleep "${2:-$IDLE}"
  cpu_report "$1" "$from" "$(cpu_mark)"
}

# The title at rest, then map 1 level 1 played with the fox, every question answered on the keypad.
scenario_level() {
  find_window
  sleep "$TITLE_ENTRANCE_S"
  measure_cpu "idle title"
  enter_from_title
  sleep 1
  choose_fox
  sleep 0.5
  start_from_menu
  sleep 1
  open_map1_level1
  local from to
  from=$(cpu_mark)
  answer_until_boss 480 > "$WORK/answers-$RUN"
  to=$(cpu_mark)
  [ "$typed" -eq 20 ] || fail "$typed questions were answered, not 20"
  cpu_report "playing" "$from" "$to"
  printf 'level played in (s)\t%s\n' "$(awk -v a="${from##* }" -v b="${to##* }" 'BEGIN { printf "%.1f", (b - a) / 1e9 }')"
  printf 'peak memory, window (MiB)\t%s\n' "$(awk -v kb="$(peak_kb "$GAME_PID")" 'BEGIN { printf "%.1f", kb / 1024 }')"
  # Back through the menus: the boss result's button to the level select, its back button to the
  # main menu. Scenes left behind give their pictures back, so the peak should not grow.
  sleep 4
  local selects menus
  selects="$(count_log '···SelectGScene:onEnter...')"
  click 358 $((768 - 269))
  for _ in $(seq 100); do [ "$(count_log '···SelectGScene:onEnter...')" -gt "$selects" ] && break; sleep 0.05; done
  [ "$(count_log '···SelectGScene:onEnter...')" -gt "$selects" ] || fail "the boss result did not lead to the level select"
  sleep 1
  menus="$(count_log '引用 [zolvi->model] : zolvi.scenes.ZolViMScene')"
  click 50 50
  for _ in $(seq 100); do [ "$(count_log '引用 [zolvi->model] : zolvi.scenes.ZolViMScene')" -gt "$menus" ] && break; sleep 0.05; done
  [ "$(count_log '引用 [zolvi->model] : zolvi.scenes.ZolViMScene')" -gt "$menus" ] || fail "the level select did not lead to the main menu"
  sleep 1
  printf 'peak memory, window, back in the menu (MiB)\t%s\n' "$(awk -v kb="$(peak_kb "$GAME_PID")" 'BEGIN { printf "%.1f", kb / 1024 }')"
  printf 'memory now, back in the menu (MiB)\t%s\n' "$(awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$GAME_PID/status")"
  printf 'log lines\t%s\n' "$(wc -l < "$log")"
}

measure_headless() {
  local kb
  kb=$(cd "$GAME_DIR" && ZOLVI_DATA_DIR="$WORK/data-headless-$RUN" ZOLVI_HEADLESS=1 \
    /usr/bin/time -f '%M' -o "$WORK/time-$RUN" "$GAME" --frames 600 > "$WORK/headless-$RUN.log" 2>&1; cat "$WORK/time-$RUN")
  printf 'peak memory, headless (MiB)\t%s\n' "$(awk -v kb="$kb" 'BEGIN { printf "%.1f", kb / 1024 }')"
}

echo "game: $GAME  display: $DISPLAY  runs: $RUNS  idle title: ${IDLE}s" >&2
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
      printf "  %-44s %s\n", name, med
    }
  }' "$WORK/rows"
