#!/usr/bin/env bash
# Set-up, Release build, and the game in a window. Arguments go to the game (./run.sh --help lists
# them) and are read from the folder run.sh was started in.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
BUILD="$ROOT/build/release"

# The help needs no build: the game prints the same text from the same file.
for a in "$@"; do
  if [[ $a == --help || $a == -h ]]; then
    echo "./run.sh installs what is missing, builds the game in build/release and starts it with"
    echo "these arguments."
    echo
    cat "$ROOT/src/main/usage.txt"
    exit 0
  fi
done

# A window needs a display; without one SDL would draw it offscreen where nobody sees it.
if [[ ${ZOLVI_HEADLESS:-} != 1 && -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo "There is no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the game has nowhere" >&2
  echo "to open its window. Run it on a desktop, or offscreen: ZOLVI_HEADLESS=1 ./run.sh --frames N --shot out.png" >&2
  exit 1
fi

"$ROOT/scripts/setup.sh"
if [[ ! -x $BUILD/zolvi ]]; then
  echo "Building the game (the first run takes a few minutes)..."
fi
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DZOLVI_TESTS=OFF > /dev/null
cmake --build "$BUILD" --target zolvi -j"$(nproc)"
exec "$BUILD/zolvi" "$@"
