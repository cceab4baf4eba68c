// Pairs of benchmarks, the module's and its baseline's, run alternately, and the table of their
// ratios printed after the run: per object times, and per row the median of the pairs' ratios
// module / baseline with their range.
#pragma once

#include <cstdint>
#include <string>

namespace bench {

// "base/argument", as Google Benchmark names a benchmark run with one argument.
std::string BenchmarkName(const std::string& base, int64_t argument);

// The two benchmarks of one row; objects divides their times into per-object figures.
void AddRatioRow(std::string row, std::string moduleBenchmark, std::string baselineBenchmark,
                 double objects);

// Runs the pairs of every row that --benchmark_filter selects (--pairs=N of them, default 7),
// then prints the table; the process's exit status.
int RunAndPrintRatios(int argc, char** argv);

} // namespace bench
