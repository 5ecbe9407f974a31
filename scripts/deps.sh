#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run and test, when missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git ccache
  qtbase5-dev qttools5-dev qttools5-dev-tools
  libjsoncpp-dev libboost-regex-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  librsvg2-bin fonts-dejavu-core fonts-wqy-microhei fonts-tlwg-garuda-ttf
  python3 openssl curl zlib1g-dev
  xvfb xauth x11-apps imagemagick xdotool
)

# The cross build for the printer's processor (32-bit ARM): the compilers and
# the armhf libraries beside the host's (Debian multiarch).
ARMHF_PACKAGES=(
  crossbuild-essential-armhf
  qtbase5-dev:armhf qttools5-dev:armhf libjsoncpp-dev:armhf libboost-regex-dev:armhf
  libcurl4-openssl-dev:armhf zlib1g-dev:armhf libgtest-dev:armhf libgmock-dev:armhf
)

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
if ! dpkg --print-foreign-architectures | grep -qx armhf; then
  echo "Adding the armhf architecture"
  $SUDO dpkg --add-architecture armhf
fi

missing=()
for p in "${PACKAGES[@]}" "${ARMHF_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
