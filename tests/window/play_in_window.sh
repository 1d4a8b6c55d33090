#!/usr/bin/env bash
# The whole game in a real window on a virtual X display, driven only by mouse clicks at screen
# positions, as a child would play it: title, main menu, the fox, level select, map 1 level 1,
# and back. Each step waits for the game's own log line that the screen it leads to writes, and
# keeps a picture of the screen. Skips (exit 77) only when there is no Xvfb at all.
#
#   play_in_window.sh GAME_BINARY [SHOT_DIR]
set -uo pipefail

game="${1:?the game binary}"
shots="${2:-${ZOLVI_SHOT_DIR:-$(pwd)/window_shots}}"

if ! command -v Xvfb > /dev/null; then
  echo "SKIP: Xvfb is not installed"
  exit 77
fi
for tool in xdotool import; do
  command -v "$tool" > /dev/null || { echo "FAIL: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done

work="$(mktemp -d)"
mkdir -p "$shots"
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2> /dev/null && wait "$game_pid" 2> /dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null && wait "$xvfb_pid" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A free display number, told by Xvfb itself.
exec 5> "$work/display"
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# shellcheck source=tests/window/play_steps.sh
. "$(dirname "$0")/play_steps.sh"

# The game never leaves this machine.
closed_port="$(closed_loopback_port)" || { echo "FAIL: no free port on 127.0.0.1"; exit 1; }
export ZOLVI_HTTP_SERVER_PATH=127.0.0.1
export ZOLVI_HTTP_SERVER_PORT="$closed_port"
export ZOLVI_DATA_DIR="$work/data"
export SDL_AUDIODRIVER=dummy
mkdir -p "$ZOLVI_DATA_DIR"
log="$work/game.log"
"$game" > "$log" 2>&1 &
game_pid=$!

fail() {
  echo "FAIL: $*"
  echo "---- last lines of the game's log ----"
  tail -n 40 "$log"
  exit 1
}
shot() { import -window root "$shots/window_$1.png" || fail "no picture of $1"; echo "shot: $shots/window_$1.png"; }

expect_log "LOAD ORVELANE_ZOLVI FRAMEWORK"
find_window
eval "$(xdotool getwindowgeometry --shell "$win")"
echo "window $win at ${X},${Y} size ${WIDTH}x${HEIGHT}"
[ "$WIDTH" -eq 1024 ] && [ "$HEIGHT" -eq 768 ] || fail "the window is ${WIDTH}x${HEIGHT}, not 1024x768"

# Title: wait for the entrance to finish, then the enter button.
sleep "$TITLE_ENTRANCE_S"
shot title
enter_from_title
sleep 1
shot main_menu

choose_fox
sleep 0.5
shot main_menu_fox
start_from_menu
sleep 1
shot level_select

open_map1_level1
sleep 1
shot run_start

# The run, every question answered on the keypad; a picture after the first answer.
after_answer() {
  if [ "$1" -eq 1 ]; then
    sleep 0.3
    shot run_answered
  fi
}
selects_before="$(count_log '···SelectGScene:onEnter...')"
answer_until_boss 480
# Twenty questions stand on a level, the boss the last of them.
[ "$typed" -eq 20 ] || fail "$typed questions were answered, not 20"
echo "answered $typed questions"
sleep 4
shot boss_result
# The boss result's button to the level select, at the left of the dialog.
click 358 $((768 - 269))
for _ in $(seq 100); do
  [ "$(count_log '···SelectGScene:onEnter...')" -gt "$selects_before" ] && break
  sleep 0.05
done
[ "$(count_log '···SelectGScene:onEnter...')" -gt "$selects_before" ] \
  || fail "the boss result did not lead back to the level select"
sleep 1
shot level_select_after_run

# Back to the main menu.
menus_before="$(count_log '引用 [zolvi->model] : zolvi.scenes.ZolViMScene')"
click 50 50
for _ in $(seq 100); do [ "$(count_log '引用 [zolvi->model] : zolvi.scenes.ZolViMScene')" -gt "$menus_before" ] && break; sleep 0.05; done
[ "$(count_log '引用 [zolvi->model] : zolvi.scenes.ZolViMScene')" -gt "$menus_before" ] || fail "the back button did not lead to the main menu"
sleep 1
shot main_menu_after_run

# The record panel from the button at the top right, closed by its cross; the settings from the
# button at the bottom left, closed by theirs. Each click that follows only lands when the dialog
# before it has gone, since a dialog takes every touch.
click $((1024 - 70)) 50
expect_log "引用 [zolvi->model] : zolvi.view.infoPanel.InfoPanel"
sleep 0.8
shot record_panel
click 969 $((768 - 682))
sleep 0.5
click 90 $((768 - 50))
expect_log "setting_scene"
sleep 0.8
shot settings
click 951 $((768 - 633))
sleep 0.5

echo "PASS: title, main menu, the fox, level select, map 1 level 1 answered on the keypad, the boss result, back to the level select and the main menu, the record panel and the settings, by mouse clicks"
