#!/usr/bin/env bash
# The run in a window under a virtual X display, answered with mouse clicks: starts Xvfb, runs the
# window test of the run (map 1 level 1), clicks the keys it asks for with xdotool, and keeps an X
# screenshot of each answered question beside the test's own pictures.
#   scripts/run_window_check.sh [OUT_DIR]   (default build/asan/screens/window; needs build/asan)
set -euo pipefail
cd "$(dirname "$0")/.."
OUT="$(realpath -m "${1:-build/asan/screens/window}")"
mkdir -p "$OUT"
rm -f "$OUT"/clicks.txt "$OUT"/done.txt "$OUT"/answered.txt
DISPLAY_NUM=":$(( 90 + RANDOM % 9 ))"

Xvfb "$DISPLAY_NUM" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
trap 'kill "$XVFB" 2>/dev/null || true' EXIT
sleep 1

# The test programs default to a dummy video driver; this check wants the X window. The X and
# D-Bus libraries keep a few allocations for the process's life, which are not the game's leaks.
export DISPLAY="$DISPLAY_NUM" ZOLVI_RUN_WINDOW="$OUT" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ZOLVI_HEADLESS=0
export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
(cd build/asan && ./tests/zolvi_tests --gtest_filter='RunWindowTest.*') > "$OUT/test.log" 2>&1 &
TEST=$!

shots=0
while kill -0 "$TEST" 2>/dev/null; do
  if [ -f "$OUT/clicks.txt" ]; then
    sleep 0.3
    WIN=$(xdotool search --name "Zolvi run check" | head -n 1 || true)
    while read -r x y; do
      if [ -n "$WIN" ]; then
        xdotool mousemove --window "$WIN" "$x" "$y" click 1
      else
        xdotool mousemove "$x" "$y" click 1
      fi
      sleep 0.25
    done < "$OUT/clicks.txt"
    rm -f "$OUT/clicks.txt"
    sleep 0.6
    shots=$((shots + 1))
    if [ -n "$WIN" ]; then import -window "$WIN" "$OUT/x_window$shots.png" || true; fi
    import -window root "$OUT/x_screen$shots.png" || true
  fi
  sleep 0.1
done
wait "$TEST" && status=0 || status=$?
tail -n 5 "$OUT/test.log"
exit "$status"
