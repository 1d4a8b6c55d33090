#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing. Packages named as
# arguments are installed beside them (fuzz/run.sh asks for clang this way).
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config ccache
  time
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libfmt-dev libcurl4-openssl-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  libcairo2-dev libpixman-1-dev libmp3lame-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  fonts-lxgw-wenkai fonts-wqy-microhei
  xvfb xdotool imagemagick
  "$@"
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo > /dev/null; then
    cat >&2 <<EOF
These Debian packages are missing: ${missing[*]}
Installing them needs root, and this user is not root and there is no sudo. Do one of these:
  - run the same command (./test.sh or ./run.sh) again as root;
  - or, as root, install sudo and let this user use it (apt-get install sudo; adduser $(id -un) sudo),
    then log in again and run the command as yourself;
  - or, as root, install the packages: apt-get install --no-install-recommends ${missing[*]}
EOF
    exit 1
  fi
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
# sudo drops the environment, so the front end is set on the command itself.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
