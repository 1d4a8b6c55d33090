# Sourced by the measuring scripts: starts a private Xvfb (1280x1024, 24 bit) on a free display,
# exports DISPLAY and sets XVFB_PID; the caller stops it. Needs WORK (a scratch folder).
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$WORK/display" 2> "$WORK/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
  if [ ! -s "$WORK/display" ]; then
    echo "Xvfb did not start: $(cat "$WORK/xvfb.log")" >&2
    return 1
  fi
  DISPLAY=":$(head -1 "$WORK/display")"
  export DISPLAY
}
