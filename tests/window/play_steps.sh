# Sourced by the scripts that play the game in a real window (the window test, the measuring
# script): where a child clicks on each screen and how long to wait for what follows, kept in one
# place so both play the same level the same way.
#
# The caller sets `log` (the game's log file) and `game_pid` before using these, and defines
# `fail MESSAGE` (print and end the script). They hold under `set -euo pipefail`. `find_window` sets `win`. Coordinates are window pixels
# from the window's top-left corner, for the 1024x768 window the game opens.

# A port on 127.0.0.1 that nothing listens on, printed: the game is pointed at it so it never leaves
# this machine.
closed_loopback_port() {
  local candidate
  for _ in $(seq 50); do
    candidate=$((20000 + RANDOM % 20000))
    if ! (exec 3<> "/dev/tcp/127.0.0.1/$candidate") 2> /dev/null; then
      echo "$candidate"
      return 0
    fi
  done
  return 1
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
count_log() { grep -cF -- "$1" "$log" || true; }

# Waits for the game's visible window and sets `win`.
find_window() {
  win=""
  for _ in $(seq 100); do
    win="$(xdotool search --onlyvisible --pid "$game_pid" 2> /dev/null | head -n1 || true)"
    [ -n "$win" ] && return 0
    sleep 0.1
  done
  fail "no window of the game on $DISPLAY"
}

# A click at a point of the window.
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

# The title's entrance: the last animal lands 7.3 s after the title is shown, later on a slow
# machine. Clicks before then may land on a button still flying in.
TITLE_ENTRANCE_S=11

# Title: the enter button in the middle leads to the main menu.
enter_from_title() {
  click 512 384
  expect_log "引用 [zolvi->model] : zolvi.scenes.ZolViMScene"
}

# Main menu: turn the carousel until the fox is at the front.
choose_fox() {
  local before
  before="$(count_log 'obj:getIndex() == ')"
  for _ in 1 2 3 4 5 6; do
    drag 300 400 660 400
    sleep 0.3
    [ "$(count_log 'obj:getIndex() == ')" -gt "$before" ] || fail "the carousel did not turn (a dialog still open?)"
    if [ "$(grep -F 'obj:getIndex() == ' "$log" | tail -n1 | sed 's/.*== //')" = "3" ]; then return 0; fi
  done
  fail "the fox never came to the front"
}

# Main menu: the start button at the bottom right leads to the level select.
start_from_menu() {
  click $((1024 - 150)) $((768 - 60))
  expect_log "引用 [zolvi->model] : zolvi.scenes.SelectGScene"
}

# Level select: map 1 opens at its left end; level 1's pedestal stands on the path at x 110.
open_map1_level1() {
  click 110 $((768 - 398))
  expect_log "start map 1 level 1"
  expect_log "引用 [zolvi->model] : zolvi.scenes.TollgateScene"
  grep -qF "made no scene" "$log" && fail "the run scene was not made"
  return 0
}

# The run: each time the runner stops at a question, works out its answer as a child would and
# presses its digits on the keypad, until the boss is defeated (at most $1 seconds, default 480).
# The log names the question the runner stopped at. Sets `answered` (the last question's number)
# and `typed` (how many were answered); calls `after_answer N` after each, when the caller has one.
answer_until_boss() {
  local limit="${1:-480}" line n question answer digit deadline
  local -A key_x=([1]=38 [2]=103 [3]=168 [4]=103 [5]=168 [6]=856 [7]=921 [8]=986 [9]=856 [0]=921)
  local -A key_y=([1]=112 [2]=112 [3]=112 [4]=44 [5]=44 [6]=112 [7]=112 [8]=112 [9]=44 [0]=44)
  answered=0
  typed=0
  deadline=$((SECONDS + limit))
  while [ $SECONDS -lt $deadline ]; do
    kill -0 "$game_pid" 2> /dev/null || fail "the game ended during the run"
    line="$({ grep -F '[题目暂停返回]' "$log" || true; } | tail -n1)"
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
      if declare -F after_answer > /dev/null; then after_answer "$typed"; fi
    fi
    grep -qF "QBoss: defeated" "$log" && return 0
    grep -qF "gameover info:" "$log" && fail "the run ended in game over after question $answered"
    sleep 0.1
  done
  fail "the boss was not defeated within ${limit}s ($typed questions answered)"
}
