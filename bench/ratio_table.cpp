#include "bench/ratio_table.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace bench {
namespace {

struct Row {
    std::string name;
    std::string module;
    std::string baseline;
    double objects;
};

std::vector<Row>& Rows() {
    static std::vector<Row> rows;
    return rows;
}

// Keeps each benchmark's CPU time per iteration, in nanoseconds: the median when the run was
// repeated (a busy machine disturbs single runs), else the one run.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median)
                continue;
            const std::string name = run.run_name.str();
            if (!median && medians_.count(name) != 0)
                continue;
            if (median)
                medians_.insert(name);
            const double toNanoseconds = 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            nanoseconds[name] = run.GetAdjustedCPUTime() * toNanoseconds;
        }
    }
    std::map<std::string, double> nanoseconds;

private:
    std::set<std::string> medians_;
};

} // namespace

std::string BenchmarkName(const std::string& base, int64_t argument) {
    std::string name = base;
    name += '/';
    name += std::to_string(argument);
    return name;
}

void AddRatioRow(std::string row, std::string moduleBenchmark, std::string baselineBenchmark,
                 double objects) {
    Rows().push_back(
        {std::move(row), std::move(moduleBenchmark), std::move(baselineBenchmark), objects});
}

int RunAndPrintRatios(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%-34s %10s %14s %14s %7s\n", "case", "objects", "module ns/obj",
                "baseline ns/obj", "ratio");
    for (const Row& row : Rows()) {
        const auto module = reporter.nanoseconds.find(row.module);
        const auto baseline = reporter.nanoseconds.find(row.baseline);
        if (module == reporter.nanoseconds.end() || baseline == reporter.nanoseconds.end())
            continue;
        std::printf("%-34s %10.0f %14.1f %14.1f %7.3f\n", row.name.c_str(), row.objects,
                    module->second / row.objects, baseline->second / row.objects,
                    module->second / baseline->second);
    }
    return 0;
}

} // namespace bench
