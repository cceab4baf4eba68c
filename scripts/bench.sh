#!/usr/bin/env bash
# Builds the benchmarks optimised (preset "bench") and runs them against the simulated host; the
# run ends with the table of each case against its baseline measured in the same run.
#   scripts/bench.sh [--pairs=N] [Google Benchmark options, e.g. --benchmark_filter=FitView]
# Each case and its baseline run back to back as a pair, N times (default 7), the pairs of all
# cases taking turns; the table gives per case the median of the pairs' ratios and their range,
# so that a machine whose speed drifts during the run disturbs the ratios less. A few minutes.
# Builds in the preset's own folder, build/bench. Does its own set-up.
#   scripts/bench.sh --instructions [--goal fit|dispatch]
# checks the goals by instructions counted under callgrind instead (bench-instructions.py): a
# few seconds, and the same figures however busy the machine is.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --bench
cmake --preset bench >/dev/null
cmake --build --preset bench -j2
if [[ ${1:-} == --instructions ]]; then
    shift
    exec python3 scripts/bench-instructions.py --bench build/bench/bench/snugview_bench "$@"
fi
build/bench/bench/snugview_bench "$@"
