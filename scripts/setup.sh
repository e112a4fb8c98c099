#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing. `llvm` brings llvm-symbolizer,
# without which sanitizer and fuzzer reports show raw addresses.
# `setup.sh cross` also installs the ARM64 and ARM cross toolchains and the user-mode emulator.
set -euo pipefail
packages=(cmake ninja-build g++ clang libclang-rt-14-dev googletest libgtest-dev libgmock-dev libbenchmark-dev file nodejs llvm)
if [ "${1:-}" = cross ]; then
  packages+=(g++-aarch64-linux-gnu g++-arm-linux-gnueabihf qemu-user)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
