// The benchmarks of the module against the simulated host, and the table of their ratios.
#include "bench/ratio_table.h"

namespace bench {
void RegisterFitViewBenchmarks();
void RegisterMeasureGroupBenchmarks();
void RegisterDispatchBenchmarks();
} // namespace bench

int main(int argc, char** argv) {
    bench::RegisterFitViewBenchmarks();
    bench::RegisterMeasureGroupBenchmarks();
    bench::RegisterDispatchBenchmarks();
    return bench::RunAndPrintRatios(argc, argv);
}
