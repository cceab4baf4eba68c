#!/usr/bin/env bash
# Installs what the native build, its tests and the simulated host need, only when missing.
# Safe to run again and again; needs root (or sudo) on a fresh Debian machine.
set -euo pipefail

packages=(cmake ninja-build g++ clang-format libgtest-dev libgmock-dev googletest
          libbenchmark-dev nlohmann-json3-dev libcli11-dev clang libclang-rt-14-dev valgrind)
if [[ "${1:-}" == "--windows" ]]; then
    packages+=(g++-mingw-w64-x86-64-win32 wine64 python3-pefile)
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" ||
        missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
