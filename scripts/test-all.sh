#!/usr/bin/env bash
# Builds and runs every test suite: native, native with AddressSanitizer and
# UndefinedBehaviorSanitizer, and the Windows module under Wine. Does its own set-up.
# Every failed test's log is printed again at the end; a failure is never retried.
set -uo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --windows || exit 1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Test logs written after this are this run's.
touch "$scratch/started"

passed=0
failed=0
status=0
failed_builds=()
run_preset() {
    local preset=$1 log="$scratch/$1.log"
    echo "== $preset"
    if ! cmake --preset "$preset" >/dev/null || ! cmake --build --preset "$preset" -j2; then
        echo "== $preset: build failed"
        status=1
        return
    fi
    ctest --preset "$preset" 2>&1 | tee "$log"
    [[ ${PIPESTATUS[0]} -eq 0 ]] || { status=1; failed_builds+=("build/$preset"); }
    tally "$log"
}
# Adds up ctest's closing line: "N% tests passed, F tests failed out of T".
tally() {
    local line total fails
    line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n 1)
    if [[ -z "$line" ]]; then
        echo "== $(basename "$1" .log): no test results"
        status=1
        return
    fi
    fails=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
    total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
    passed=$((passed + total - fails))
    failed=$((failed + fails))
}
# Prints the whole record of every test that did not pass in a build folder's last ctest run
# (its command, output and result), when that run was this one's. A skipped test's record
# gives a pass reason in place of "Test Passed.".
print_failed_logs() {
    local record="$1/Testing/Temporary/LastTest.log"
    [[ -f $record && $record -nt "$scratch/started" ]] || return
    echo "== logs of the failed tests in $1"
    awk '/^[0-9]+\/[0-9]+ Testing: / { if (inTest && !passed) printf "%s", record
                                       inTest = 1; passed = 0; record = "" }
         inTest { record = record $0 "\n" }
         /^Test Passed\.$|^Test Pass Reason:$/ { passed = 1 }
         END { if (inTest && !passed) printf "%s", record }' "$record"
}

run_preset native
run_preset native-asan
if [[ -f scripts/test-windows.sh ]]; then
    log="$scratch/windows.log"
    bash scripts/test-windows.sh 2>&1 | tee "$log"
    [[ ${PIPESTATUS[0]} -eq 0 ]] || { status=1; failed_builds+=(build/windows); }
    tally "$log"
else
    echo "== windows: scripts/test-windows.sh is missing; the Windows suites cannot run"
    status=1
fi

for build in ${failed_builds[@]+"${failed_builds[@]}"}; do
    print_failed_logs "$build"
done
echo "$passed passed, $failed failed"
exit $status
