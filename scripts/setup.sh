#!/usr/bin/env bash
# Installs what the native build, its tests and the simulated host need, only when missing.
# Safe to run again and again; needs root (or sudo) on a fresh Debian machine.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ clang-format libgtest-dev libgmock-dev googletest
          libbenchmark-dev nlohmann-json3-dev libcli11-dev clang clang-tidy libclang-rt-14-dev
          valgrind chromium)
if [[ "${1:-}" == "--windows" ]]; then
    packages+=(g++-mingw-w64-x86-64-win32 wine64 python3-pefile)
fi
# The browser tests' driver runs on Node.js: the machine's own when it has one, Debian's if not.
command -v node >/dev/null || packages+=(nodejs npm)

# The driver's one npm package, exactly as package-lock.json pins it; no browser is downloaded
# (the tests use Debian's Chromium).
install_browser_driver() {
    local dir=tests/browser
    if [[ ! -f $dir/node_modules/.package-lock.json ||
          $dir/package-lock.json -nt $dir/node_modules/.package-lock.json ]]; then
        (cd "$dir" && npm ci --no-audit --no-fund --ignore-scripts)
    fi
}

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" ||
        missing+=("$package")
done
if [[ ${#missing[@]} -eq 0 ]]; then
    install_browser_driver
    exit 0
fi

sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
install_browser_driver
