#!/usr/bin/env bash
# Installs the Debian packages the package needs to build, run and test, when any is missing.
# With --fuzz (the build's VPC_FUZZ option) also clang and its libFuzzer runtime.
set -euo pipefail
packages=(build-essential cmake pkg-config python3 libsdl2-dev libadplug-dev libgtest-dev
          libbenchmark-dev zlib1g-dev unifont espeak-ng xvfb xdotool x11-apps x11-utils)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
