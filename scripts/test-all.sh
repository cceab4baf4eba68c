#!/usr/bin/env bash
# Builds and runs every test suite: native (GCC), native with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, the Windows module under Wine (scripts/test-windows.sh), the
# optimised benchmark program (preset "bench"), and every documented command run once briefly
# (test preset "commands"). Does its own set-up.
# Every failed test's log is printed again at the end; a failure is never retried. Then come the
# time of each phase (the Windows build and its tests, and the clang-tidy tests, run beside the
# others: see below), the wall-clock time of the whole run and the cores it kept busy, and, last,
# the count of the tests over every suite (scripts/tally-junit.py adds up ctest's JUnit files).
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

# The clang build's clang-tidy tests, run on their own beside the rest (see below), and excluded
# from its other tests' run by the same pattern.
clang_tidy_tests='^lint\.tidy\.'
clang_tidy_folder=native-asan/tests/lint
clang_tidy() {
    renice -n 19 -p "$BASHPID" >/dev/null
    run_ctest "clang-tidy tests" --test-dir "build/$clang_tidy_folder" -R "$clang_tidy_tests" \
        --output-on-failure -j2
}
# The clang build configured (which writes its compile commands), then its clang-tidy tests
# started beside what follows.
start_clang_tidy() {
    if ! run_phase "native-asan configure" cmake --preset native-asan >/dev/null; then
        failed native-asan
        return 1
    fi
    start_beside clang-tidy clang_tidy
}

run_phase "set-up" bash scripts/setup.sh --all || exit 1

# Three streams share the 2 cores. The Windows build and its tests under Wine start at once,
# beside the rest: Wine's tests take five minutes of wall clock on a third of a core, so started
# last they would end the run with a core idle; their build runs at normal priority so that
# they start early, and they keep it, as their time limits require. The clang build's
# clang-tidy tests read only its compile commands: they run beside the chain from the end of
# the native build on, at the lowest priority, taking the time the chain and Wine leave idle
# (its tests waiting on their children, a long test alone at the end) and both cores once the
# chain is done. Their one run is kept in a folder of its own (build/native-asan/tests/lint), as
# ctest's record of the clang build's other tests, which run at the same time, is in its top
# folder.
start_beside windows bash scripts/test-windows.sh

echo "== native"
if run_phase "native build" build_preset native; then
    start_clang_tidy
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
    start_clang_tidy
fi
echo "== native-asan"
if run_phase "native-asan build" build_preset native-asan; then
    run_tests native-asan -E "$clang_tidy_tests" || failed native-asan
else
    echo "== native-asan: build failed"
    failed native-asan
fi
if [[ -f $results_dir/clang-tidy.pid ]]; then
    finish_beside clang-tidy || failed "$clang_tidy_folder"
fi
finish_beside windows || failed windows

for build in $(printf '%s\n' ${failed_builds[@]+"${failed_builds[@]}"} | sort -u); do
    print_failed_logs "$build" "$results_dir/started"
done
echo "== time of each phase"
shopt -s nullglob
phase_files=("$results_dir/phases.tsv" "$results_dir"/*/phases.tsv)
print_phase_table "${phase_files[@]}"
# The phases beside others overlap them: the run took less than its phases.
print_run_time $SECONDS "$(nproc)" "${phase_files[@]}"
echo "== tests"
mapfile -t results < <(cat "$results_dir/results.list" "$results_dir"/*/results.list 2>/dev/null)
if [[ ${#results[@]} -eq 0 ]]; then
    echo "no test ran"
    exit 1
fi
python3 scripts/tally-junit.py "${results[@]}" || status=1
exit $status
