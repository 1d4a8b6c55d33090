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

# A port on 127.0.0.1 that nothing listens on: the game never leaves this machine.
closed_port=""
for _ in $(seq 50); do
  candidate=$((20000 + RANDOM % 20000))
  if ! (exec 3<> "/dev/tcp/127.0.0.1/$candidate") 2> /dev/null; then
    closed_port=$candidate
    break
  fi
done
[ -n "$closed_port" ] || { echo "FAIL: no free port on 127.0.0.1"; exit 1; }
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
# Waits until the log holds the text (at most $2 seconds, default 20).
expect_log() {
  local text="$1" limit="${2:-20}"
  for _ in $(seq $((limit * 20))); do
    grep -qF -- "$text" "$log" && return 0
    kill -0 "$game_pid" 2> /dev/null || fail "the game ended while waiting for: $text"
    sleep 0.05
  done
  fail "no '$text' in the game's log after ${limit}s"
}
count_log() { grep -cF -- "$1" "$log"; }
shot() { import -window root "$shots/window_$1.png" || fail "no picture of $1"; echo "shot: $shots/window_$1.png"; }
# A click at a point of the window, in window pixels from its top-left corner.
click() {
  xdotool mousemove --window "$win" "$1" "$2" sleep 0.05 mousedown 1 sleep 0.08 mouseup 1
  sleep 0.1
}
# A drag along a straight line in ten moves.
drag() {
  local x0=$1 y0=$2 x1=$3 y1=$4
  xdotool mousemove --window "$win" "$x0" "$y0" sleep 0.05 mousedown 1
  for i in $(seq 1 10); do
    xdotool mousemove --window "$win" $((x0 + (x1 - x0) * i / 10)) $((y0 + (y1 - y0) * i / 10)) sleep 0.03
  done
  xdotool mouseup 1
  sleep 0.2
}

expect_log "LOAD ORVELANE_ZOLVI FRAMEWORK"
win=""
for _ in $(seq 100); do
  win="$(xdotool search --onlyvisible --pid "$game_pid" 2> /dev/null | head -n1)"
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || fail "no window of the game on $DISPLAY"
eval "$(xdotool getwindowgeometry --shell "$win")"
echo "window $win at ${X},${Y} size ${WIDTH}x${HEIGHT}"
[ "$WIDTH" -eq 1024 ] && [ "$HEIGHT" -eq 768 ] || fail "the window is ${WIDTH}x${HEIGHT}, not 1024x768"

# Title: wait for the entrance to finish (the last animal lands 7.3 s in, later on a slow
# machine), then the enter button in the middle.
sleep 11
shot title
click 512 384
expect_log "引用 [zolvi->model] : zolvi.scenes.ZolViMScene"
sleep 1
shot main_menu

# Main menu: turn the carousel until the fox is at the front.
choose_fox() {
  local before
  before="$(count_log 'obj:getIndex() == ')"
  for attempt in 1 2 3 4 5 6; do
    drag 300 400 660 400
    sleep 0.3
    [ "$(count_log 'obj:getIndex() == ')" -gt "$before" ] || fail "the carousel did not turn (a dialog still open?)"
    if [ "$(grep -F 'obj:getIndex() == ' "$log" | tail -n1 | sed 's/.*== //')" = "3" ]; then return 0; fi
  done
  fail "the fox never came to the front"
}
choose_fox
sleep 0.5
shot main_menu_fox
# The start button at the bottom right.
click $((1024 - 150)) $((768 - 60))
expect_log "引用 [zolvi->model] : zolvi.scenes.SelectGScene"
sleep 1
shot level_select

# Level select: map 1 opens at its left end; level 1's pedestal stands on the path at x 110.
click 110 $((768 - 398))
expect_log "start map 1 level 1"
expect_log "引用 [zolvi->model] : zolvi.scenes.TollgateScene"
sleep 1
grep -qF "made no scene" "$log" && fail "the run scene was not made"
shot run_start

# The run: each time the runner stops at a question, work out its answer as a child would and
# press its digits on the keypad. The log names the question the runner stopped at.
declare -A key_x=([1]=38 [2]=103 [3]=168 [4]=103 [5]=168 [6]=856 [7]=921 [8]=986 [9]=856 [0]=921)
declare -A key_y=([1]=112 [2]=112 [3]=112 [4]=44 [5]=44 [6]=112 [7]=112 [8]=112 [9]=44 [0]=44)
answered=0
typed=0
shots_taken=0
deadline=$((SECONDS + 480))
selects_before="$(count_log '···SelectGScene:onEnter...')"
while [ $SECONDS -lt $deadline ]; do
  kill -0 "$game_pid" 2> /dev/null || fail "the game ended during the run"
  line="$(grep -F '[题目暂停返回]' "$log" | tail -n1)"
  n="$(sed -n 's/.* NO\.\([0-9]*\).*/\1/p' <<< "$line")"
  if [ -n "$n" ] && [ "$n" -gt "$answered" ]; then
    question="$(sed -n 's/.*题目:\([^ ]*\) NO\..*/\1/p' <<< "$line")"
    [[ "$question" =~ ^[0-9+*/()-]+$ ]] || fail "question $n is not arithmetic: $question"
    answer=$((question))
    echo "question $n: $question = $answer"
    for digit in $(grep -o . <<< "$answer"); do
      click "${key_x[$digit]}" $((768 - ${key_y[$digit]}))
    done
    answered=$n
    typed=$((typed + 1))
    if [ "$shots_taken" -eq 0 ]; then
      sleep 0.3
      shot run_answered
      shots_taken=1
    fi
  fi
  grep -qF "QBoss: defeated" "$log" && break
  grep -qF "gameover info:" "$log" && fail "the run ended in game over after question $answered"
  sleep 0.1
done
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
