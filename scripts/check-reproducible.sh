#!/usr/bin/env bash
# Builds the module of one commit twice, in two fresh folders of different names and one after
# the other (scripts/build-commit.sh), and compares the results byte for byte: the Windows module
# (Snugview_win_2024.aip) and the Linux module for the simulated host (snugview.so).
#   check-reproducible.sh [COMMIT]      (default HEAD; uncommitted changes are not included)
# Builds without a compiler cache, so that each build is the compiler's own work, and without
# the test suites, which the modules do not depend on. Exit status 0 when every file is
# identical, 1 when one differs, 2 when a build fails.
set -uo pipefail
cd "$(dirname "$0")/.."

commit=$(git rev-parse --verify "${1:-HEAD}^{commit}") || exit 2
bash scripts/setup.sh --build --windows || exit 2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER

# The two folders differ in name and depth, so that a path that slips into a file shows.
folders=("$work/first/snugview" "$work/second-build-of-the-same-commit/nested/src")
# preset and the file it makes, relative to the build folder
outputs=("windows Snugview_win_2024.aip" "native snugview.so")

for folder in "${folders[@]}"; do
    builds=()
    for output in "${outputs[@]}"; do
        read -r preset file <<<"$output"
        builds+=("$preset:snugview_module")
    done
    bash scripts/build-commit.sh "$commit" "$folder" "${builds[@]}" -- -DSNUGVIEW_BUILD_TESTS=OFF ||
        exit 2
done

status=0
echo "commit $commit"
for output in "${outputs[@]}"; do
    read -r preset file <<<"$output"
    first="${folders[0]}/build/$preset/$file"
    second="${folders[1]}/build/$preset/$file"
    if cmp -s "$first" "$second"; then
        echo "identical: $file ($(stat -c %s "$first") bytes, sha256 $(sha256sum <"$first" | cut -d' ' -f1))"
    else
        echo "DIFFERENT: $file ($(cmp -l "$first" "$second" | wc -l) bytes differ; first differences:)"
        cmp -l "$first" "$second" | head -n 8
        status=1
    fi
done
exit $status
