#!/usr/bin/env bash
# Builds one commit as a fresh clone would: the commit's files (uncommitted changes are not
# included) unpacked into a new, empty folder, and there one target built in each preset given.
#   build-commit.sh COMMIT FOLDER PRESET:TARGET... [-- CMAKE_OPTION...]
# Each build is FOLDER/build/PRESET; the CMake options (e.g. -DSNUGVIEW_BUILD_TESTS=OFF) go to
# every configure. The build's output is kept in FOLDER/build/PRESET.log and shown when it fails.
# Exit status 0 when every target is built, 1 when a build fails, 2 on bad usage, a name that is
# no commit or a folder that cannot be made or filled.
set -uo pipefail
cd "$(dirname "$0")/.."

if [[ $# -lt 3 ]]; then
    sed -n '4s/^# \{0,1\}//p' "$0" >&2
    exit 2
fi
commit=$(git rev-parse --verify --quiet "$1^{commit}") || { echo "build-commit: $1 is no commit" >&2; exit 2; }
folder=$2
shift 2
builds=()
while [[ $# -gt 0 && $1 != -- ]]; do
    builds+=("$1")
    shift
done
[[ ${1:-} == -- ]] && shift
options=("$@")

if [[ -e $folder && -n $(ls -A "$folder") ]]; then
    echo "build-commit: $folder is not empty" >&2
    exit 2
fi
mkdir -p "$folder" && git archive "$commit" | tar -x -C "$folder" || exit 2

for build in "${builds[@]}"; do
    preset=${build%%:*}
    target=${build#*:}
    if [[ -z $preset || -z $target || $build != *:* ]]; then
        echo "build-commit: $build is not PRESET:TARGET" >&2
        exit 2
    fi
    echo "== $preset ($target) of $commit in $folder"
    log=$folder/build/$preset.log
    mkdir -p "$folder/build"
    if ! (cd "$folder" && cmake --preset "$preset" ${options[@]+"${options[@]}"} &&
          cmake --build --preset "$preset" -j2 --target "$target") >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "== $preset ($target) in $folder: build failed (whole output: $log)"
        exit 1
    fi
done
