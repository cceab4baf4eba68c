#!/usr/bin/env bash
# Builds the Windows module and its test programs with MinGW-w64 (preset "windows", build dir
# build/windows) and runs every test suite under Wine, plus the packaging checks. Installs the
# cross compiler, Wine and pefile first when they are missing.
set -uo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)

bash scripts/setup.sh --windows || exit 1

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
