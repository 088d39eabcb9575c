#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Quorvast need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libglew-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri
  libfreetype-dev libpng-dev zlib1g-dev libjpeg-dev
  libvorbis-dev libogg-dev libsqlite3-dev
  libgtest-dev
  xvfb xauth xdotool x11-utils
  assimp-utils
  fonts-cantarell fonts-inter fonts-league-spartan
  clang libclang-rt-14-dev clang-format python3
)

run() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

export DEBIAN_FRONTEND=noninteractive
run apt-get update -q
run apt-get install -y -q --no-install-recommends "${packages[@]}"
