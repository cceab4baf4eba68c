#!/usr/bin/env bash
# Builds and runs every test suite: native, native with AddressSanitizer and
# UndefinedBehaviorSanitizer, and the Windows module under Wine. Does its own set-up.
set -uo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --windows || exit 1

passed=0
failed=0
status=0
run_preset() {
    local preset=$1 log
    log=$(mktemp)
    echo "== $preset"
    if ! cmake --preset "$preset" >/dev/null || ! cmake --build --preset "$preset" -j2; then
        echo "== $preset: build failed"
        status=1
        return
    fi
    ctest --preset "$preset" 2>&1 | tee "$log"
    [[ ${PIPESTATUS[0]} -eq 0 ]] || status=1
    tally "$log"
}
# Adds up ctest's closing line: "N% tests passed, F tests failed out of T".
tally() {
    local line total fails
    line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n 1)
    if [[ -z "$line" ]]; then
        status=1
        return
    fi
    fails=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
    total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
    passed=$((passed + total - fails))
    failed=$((failed + fails))
}

run_preset native
run_preset native-asan
if [[ -x scripts/test-windows.sh ]]; then
    log=$(mktemp)
    bash scripts/test-windows.sh 2>&1 | tee "$log"
    [[ ${PIPESTATUS[0]} -eq 0 ]] || status=1
    tally "$log"
fi

echo "$passed passed, $failed failed"
exit $status
