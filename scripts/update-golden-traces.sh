#!/usr/bin/env bash
# The golden traces: what the module does to the host on each bundled example, kept beside it as
# examples/NAME.trace.json and compared with every build by the tests. This writes each anew from
# the module as built now, shows what changed (`simhost diff` of the kept trace and the new one)
# and keeps the new one, so that an intended change of behaviour is accepted with one command and
# shows in review. Builds the native preset first where needed; does its own set-up.
#   update-golden-traces.sh [--check] [--into DIR]
# --check  keep nothing; exit 1 when any example's behaviour differs from its golden trace
# --into   write the traces into DIR rather than examples/ (the kept ones are still compared)
# Exit status: 0 done (or, with --check, nothing differs); 1 a difference under --check; 2 bad
# usage, a build that failed, or a run or comparison that could not be made.
# The build folder is build/native, or SNUGVIEW_BUILD_DIR when set.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
into=examples
while [[ $# -gt 0 ]]; do
    case $1 in
    --check) check=1 ;;
    --into)
        [[ $# -ge 2 ]] || { echo "update-golden-traces.sh: --into needs a folder" >&2; exit 2; }
        into=$2
        shift
        ;;
    *) echo "usage: update-golden-traces.sh [--check] [--into DIR]" >&2; exit 2 ;;
    esac
    shift
done

bash scripts/setup.sh --build >/dev/null || exit 2
build_dir=${SNUGVIEW_BUILD_DIR:-build/native}
if [[ ! -f "$build_dir/CMakeCache.txt" ]]; then
    cmake --preset native -B "$build_dir" -DSNUGVIEW_BUILD_TESTS=OFF >/dev/null || exit 2
fi
cmake --build "$build_dir" --target simhost -j2 >/dev/null || exit 2
simhost=$build_dir/simhost/simhost
# Named from here, so that the kept traces name no folder of the machine that wrote them.
module=$(realpath --relative-to=. "$build_dir/snugview.so")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$into"
differ=0
for scene in examples/*.json; do
    [[ $scene == *.trace.json ]] && continue
    name=$(basename "$scene" .json)
    kept=examples/$name.trace.json
    run_status=0
    # The trace is written laid out as it is kept (one call a line, to be read in review).
    "$simhost" run "$scene" --module "$module" --trace "$scratch/$name.trace.json" \
        >"$scratch/run.txt" || run_status=$?
    if [[ ! -s $scratch/$name.trace.json ]]; then
        cat "$scratch/run.txt"
        echo "update-golden-traces.sh: $scene: no trace written (simhost run exit status $run_status)" >&2
        exit 2
    fi
    if [[ ! -f $kept ]]; then
        echo "new: $kept (no golden trace kept yet)"
        differ=1
    else
        diff_status=0
        "$simhost" diff "$kept" "$scratch/$name.trace.json" >"$scratch/diff.txt" || diff_status=$?
        case $diff_status in
        0) echo "unchanged: $kept" ;;
        1)
            echo "changed: $kept"
            sed 's/^/    /' "$scratch/diff.txt"
            differ=1
            ;;
        *)
            cat "$scratch/diff.txt"
            echo "update-golden-traces.sh: $kept: cannot be compared (simhost diff exit status $diff_status)" >&2
            exit 2
            ;;
        esac
    fi
    if [[ $check -eq 0 ]]; then
        cp "$scratch/$name.trace.json" "$into/$name.trace.json"
    fi
done

if [[ $check -eq 1 ]]; then
    [[ $differ -eq 0 ]] || { echo "the behaviour differs from the golden traces"; exit 1; }
    echo "the behaviour is the same as the golden traces"
    exit 0
fi
if [[ $differ -eq 1 ]]; then
    echo "kept the new traces in $into/: review them (git diff) and commit them with the change"
else
    echo "the behaviour is the same as the golden traces"
fi
