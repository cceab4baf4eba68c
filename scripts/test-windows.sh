#!/usr/bin/env bash
# Builds the Windows module and its test programs with MinGW-w64 (preset "windows", build dir
# build/windows) and runs every test suite under Wine, plus the packaging checks. Installs the
# cross compiler, Wine and pefile first when they are missing. Ends with the time of each phase
# and the count of the tests.
# SNUGVIEW_RESULTS_DIR, when set, is the folder that keeps the JUnit results (results.list) and
# the phase times (phases.tsv) for a caller that adds them to its own and prints them with the
# failed tests' logs (test-all.sh); this script then prints none of them.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/preset-runner.sh

results_dir=${SNUGVIEW_RESULTS_DIR:-}
own_summary=0
if [[ -z $results_dir ]]; then
    own_summary=1
    results_dir=$(mktemp -d)
    trap 'rm -rf "$results_dir"' EXIT
fi
mkdir -p "$results_dir"
touch "$results_dir/started"

run_phase "windows set-up" bash scripts/setup.sh --windows || exit 1

status=0
run_preset windows || status=1
# The wine.server_stop test stops the prefix's wineserver; this covers an interrupted run.
if [[ -d build/windows/wine-prefix ]]; then
    WINEPREFIX=$PWD/build/windows/wine-prefix scripts/wine-run.sh --stop >/dev/null 2>&1
fi

module=build/windows/Snugview_win_2024.aip
if [[ -f $module ]]; then
    echo "module: $module, $(stat -c %s "$module") bytes"
fi
if [[ $own_summary -eq 1 ]]; then
    [[ $status -eq 0 ]] || print_failed_logs build/windows "$results_dir/started"
    print_phase_table "$results_dir/phases.tsv"
    if [[ -f $results_dir/results.list ]]; then
        mapfile -t results <"$results_dir/results.list"
        python3 scripts/tally-junit.py "${results[@]}" || status=1
    fi
fi
exit $status
