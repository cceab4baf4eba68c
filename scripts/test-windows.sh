#!/usr/bin/env bash
# Builds the Windows module and its test programs with MinGW-w64 (preset "windows", build dir
# build/windows) and runs every test suite under Wine, plus the packaging checks. Installs the
# cross compiler, Wine and pefile first when they are missing.
set -uo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)

packages=(g++-mingw-w64-x86-64-win32 wine64 python3-pefile)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" ||
        missing+=("$package")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    # A fresh container has no package lists; stale ones may name versions long gone.
    if ! compgen -G "/var/lib/apt/lists/*_Packages*" >/dev/null ||
        ! $sudo apt-get install -y --no-install-recommends --dry-run "${missing[@]}" >/dev/null; then
        $sudo apt-get update -qq || exit 1
    fi
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends \
        "${missing[@]}" || exit 1
fi

echo "== windows"
status=0
if cmake --preset windows >/dev/null && cmake --build --preset windows -j2; then
    ctest --preset windows || status=1
else
    echo "== windows: build failed"
    status=1
fi
# The wine.server_stop test stops the prefix's wineserver; this covers an interrupted run.
if [[ -d build/windows/wine-prefix ]]; then
    WINEPREFIX=$PWD/build/windows/wine-prefix scripts/wine-run.sh --stop >/dev/null 2>&1
fi

module=build/windows/Snugview_win_2024.aip
if [[ -f $module ]]; then
    echo "module: $module, $(stat -c %s "$module") bytes"
fi
echo "windows: $(($(date +%s) - started)) s"
exit $status
