// The rows of module / baseline pairs, their alternate runs and the table of ratios.
//
// A machine's speed drifts over minutes, so a case and its baseline run minutes apart give a
// ratio that says more about the drift than about the module. Here each pair runs the two back
// to back, the first of them alternating from pair to pair, and the pairs of all rows take turns,
// so that every row is sampled across the whole run; the table gives the median of the pairs'
// ratios and the range they span.
#include "bench/ratio_table.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <regex>
#include <vector>

#include "bench/single_run.h"

namespace bench {
namespace {

constexpr int kDefaultPairs = 7;

struct Row {
    std::string name;
    std::string module;
    std::string baseline;
    double objects;
};

struct Samples {
    std::vector<double> module;
    std::vector<double> baseline;
    std::vector<double> ratio;
};

std::vector<Row>& Rows() {
    static std::vector<Row> rows;
    return rows;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Takes --pairs=N out of the arguments (Google Benchmark refuses options it does not know).
// Nothing when the value is not a positive number.
std::optional<int> TakePairsOption(int& argc, char** argv) {
    constexpr const char kOption[] = "--pairs=";
    int pairs = kDefaultPairs;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kOption, sizeof kOption - 1) != 0) {
            argv[kept++] = argv[i];
            continue;
        }
        char* end = nullptr;
        const long value = std::strtol(argv[i] + sizeof kOption - 1, &end, 10);
        if (*end != '\0' || value < 1 || value > 1000)
            return std::nullopt;
        pairs = int(value);
    }
    argc = kept;
    return pairs;
}

// The rows whose module or baseline benchmark the filter matches (all for an empty filter or
// "all", as Google Benchmark reads it).
std::vector<Row> SelectedRows() {
    const std::string filter = benchmark::GetBenchmarkFilter();
    if (filter.empty() || filter == "all")
        return Rows();
    const std::regex pattern(filter);
    std::vector<Row> selected;
    for (const Row& row : Rows())
        if (std::regex_search(row.module, pattern) || std::regex_search(row.baseline, pattern))
            selected.push_back(row);
    return selected;
}

size_t WidestName(const std::vector<Row>& rows) {
    size_t width = 10;
    for (const Row& row : rows)
        width = std::max({width, row.module.size(), row.baseline.size()});
    return width;
}

// One pair: both benchmarks back to back, baseline first when baselineFirst. False when either
// did not run.
bool RunPair(SingleRunner& runner, const Row& row, bool baselineFirst, Samples& samples) {
    const std::string& first = baselineFirst ? row.baseline : row.module;
    const std::string& second = baselineFirst ? row.module : row.baseline;
    const std::optional<double> firstTime = runner.Run(first);
    const std::optional<double> secondTime = firstTime ? runner.Run(second) : std::nullopt;
    if (!firstTime || !secondTime)
        return false;
    const double module = baselineFirst ? *secondTime : *firstTime;
    const double baseline = baselineFirst ? *firstTime : *secondTime;
    samples.module.push_back(module);
    samples.baseline.push_back(baseline);
    samples.ratio.push_back(module / baseline);
    return true;
}

void PrintTable(const std::vector<Row>& rows, const std::vector<Samples>& samples) {
    std::printf("\nmodule / baseline, CPU time, over pairs run back to back\n");
    std::printf("%-34s %10s %14s %15s %6s %7s %17s\n", "case", "objects", "module ns/obj",
                "baseline ns/obj", "pairs", "ratio", "ratio range");
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const Samples& sample = samples[i];
        if (sample.ratio.empty()) {
            std::printf("%-34s %10.0f   (did not run)\n", row.name.c_str(), row.objects);
            continue;
        }
        const auto [low, high] = std::minmax_element(sample.ratio.begin(), sample.ratio.end());
        std::printf("%-34s %10.0f %14.1f %15.1f %6zu %7.3f %8.3f .. %5.3f\n", row.name.c_str(),
                    row.objects, Median(sample.module) / row.objects,
                    Median(sample.baseline) / row.objects, sample.ratio.size(),
                    Median(sample.ratio), *low, *high);
    }
}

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
    const std::optional<int> pairs = TakePairsOption(argc, argv);
    if (!pairs) {
        std::fprintf(stderr, "%s: --pairs wants a number from 1 to 1000\n", argv[0]);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const std::vector<Row> rows = SelectedRows();
    std::vector<Samples> samples(rows.size());
    SingleRunner runner(WidestName(rows));
    int status = 0;
    for (int pair = 0; pair < *pairs; ++pair)
        for (size_t i = 0; i < rows.size(); ++i)
            if (!RunPair(runner, rows[i], pair % 2 == 1, samples[i]))
                status = 1;
    benchmark::Shutdown();

    PrintTable(rows, samples);
    return status;
}

} // namespace bench
