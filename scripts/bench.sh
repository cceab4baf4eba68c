#!/usr/bin/env bash
# Builds the benchmarks optimised (preset "bench") and runs them against the simulated host; the
# run ends with the table of each case against its baseline measured in the same run.
#   scripts/bench.sh [Google Benchmark options, e.g. --benchmark_filter=FitView]
# Each case runs three times and the table uses the medians, so that a busy machine disturbs the
# ratios less; a few minutes in all.
# BENCH_BUILD_DIR chooses the build folder (default build/bench).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BENCH_BUILD_DIR:-build/bench}
cmake --preset bench -B "$build" >/dev/null
cmake --build "$build" -j2 --target snugview_bench
"$build/bench/snugview_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@"
