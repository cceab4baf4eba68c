#!/usr/bin/env bash
# Runs Snugview in the simulated host on a bundled example and writes a picture of the view
# before and after. Builds the native preset first where needed; does its own set-up.
#   run-example.sh [SCENE] [more simhost run options, e.g. --log]
# SCENE defaults to examples/clipped-artwork.json. The build folder is build/native, or
# SNUGVIEW_BUILD_DIR when set. Installs only what the native build needs: a build folder that
# does not exist yet is configured without the test suites (whose browser, linters and
# GoogleTest the example does not use); `cmake --preset native` turns them on again.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --build

build_dir=${SNUGVIEW_BUILD_DIR:-build/native}
scene=examples/clipped-artwork.json
if [[ $# -gt 0 && $1 != -* ]]; then
    scene=$1
    shift
fi

if [[ ! -f "$build_dir/CMakeCache.txt" ]]; then
    cmake --preset native -B "$build_dir" -DSNUGVIEW_BUILD_TESTS=OFF >/dev/null
fi
# Builds only the program and the module it runs; quick when nothing changed.
cmake --build "$build_dir" --target simhost -j2 >/dev/null

picture="$build_dir/$(basename "$scene" .json).svg"
status=0
"$build_dir/simhost/simhost" run "$scene" --picture "$picture" "$@" || status=$?
echo
echo "Open the picture in a browser: file://$(realpath "$picture")"
exit $status
