#!/usr/bin/env bash
# Installs every Debian package Brakko builds, runs and tests with. Safe to run again:
# it only calls apt-get when a package is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libsdl2-dev libsdl2-mixer-dev libasound2-dev libepoxy-dev libosmesa6-dev
  libegl-dev libegl1-mesa-dev libgl-dev libgles-dev libgl1-mesa-dri libegl-mesa0
  libbullet-dev librecast-dev nlohmann-json3-dev libglm-dev libsqlite3-dev
  libcurl4-openssl-dev libgtest-dev libgmock-dev libbenchmark-dev libstb-dev
  libtweeny-dev fonts-dejavu-core xvfb xauth xdotool
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libnotify-dev
  clang-14 libclang-rt-14-dev
  libespeak-ng-dev espeak-ng-data
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
