#!/usr/bin/env bash
# Builds and runs every test suite: native (GCC), native with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, the Windows module under Wine (scripts/test-windows.sh), the
# optimised benchmark program (preset "bench"), and every documented command run once briefly
# (test preset "commands"). Does its own set-up.
# Every failed test's log is printed again at the end; a failure is never retried. Then come the
# time of each phase, the wall-clock time of the whole run (the Windows build and its tests run
# beside the clang build's tests) and, last, the count of the tests over every suite
# (scripts/tally-junit.py adds up ctest's JUnit files).
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/preset-runner.sh

results_dir=$(mktemp -d)
trap 'rm -rf "$results_dir"' EXIT
# Test logs written after this are this run's.
touch "$results_dir/started"

status=0
failed_builds=()
failed() {
    status=1
    failed_builds+=("build/$1")
}

run_phase "set-up" bash scripts/setup.sh --all || exit 1

echo "== native"
if run_phase "native build" build_preset native; then
    run_tests native || failed native
    # The optimised benchmark program (the whole of preset "bench"), built as every other preset
    # is, so that its failure shows as this phase's; commands.bench then runs one pair of one case.
    if ! run_phase "bench build" build_preset bench; then
        echo "== bench: build failed"
        failed bench
    fi
    # Every documented command, run once briefly; they build in folders of their own and
    # run-example.sh runs the program just built.
    run_tests commands || failed native
else
    echo "== native: build failed"
    failed native
fi
# The Windows build and its tests under Wine run beside the clang build's tests, which leave a
# core idle much of the time (tests waiting on their child processes, the last long clang-tidy
# test alone), as Wine's tests do. Its output is shown when the clang build's tests are done.
echo "== native-asan"
if run_phase "native-asan build" build_preset native-asan; then
    start_beside windows bash scripts/test-windows.sh
    run_tests native-asan || failed native-asan
else
    echo "== native-asan: build failed"
    failed native-asan
    start_beside windows bash scripts/test-windows.sh
fi
finish_beside windows || failed windows

for build in $(printf '%s\n' ${failed_builds[@]+"${failed_builds[@]}"} | sort -u); do
    print_failed_logs "$build" "$results_dir/started"
done
echo "== time of each phase"
print_phase_table "$results_dir/phases.tsv" "$results_dir/windows/phases.tsv"
# The Windows phases ran beside the clang build's tests: the run took less than its phases.
printf 'the whole run: %d:%02d of wall clock\n' $((SECONDS / 60)) $((SECONDS % 60))
echo "== tests"
mapfile -t results < <(cat "$results_dir/results.list" "$results_dir/windows/results.list" 2>/dev/null)
if [[ ${#results[@]} -eq 0 ]]; then
    echo "no test ran"
    exit 1
fi
python3 scripts/tally-junit.py "${results[@]}" || status=1
exit $status
