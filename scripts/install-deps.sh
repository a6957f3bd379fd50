#!/usr/bin/env bash
# Installs every Debian package the terminal needs to build, run and test.
# Does nothing when all of them are already present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache mold
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-webengine-dev qt6-webchannel-dev
  firebird3.0-server-core libfbclient2 firebird-dev
  zlib1g-dev libcrypto++-dev libzip-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
