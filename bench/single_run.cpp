// Running one benchmark by its exact name and reading back its CPU time per iteration.
#include "bench/single_run.h"

#include <unistd.h>

#include <cstdio>
#include <regex>

namespace bench {
namespace {

// A filter that matches this one name and no other (a name may hold "/" and other characters
// that mean something in a regular expression).
std::string ExactFilter(const std::string& name) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "^" + name + "$".
    std::string filter = "^";
    filter.append(std::regex_replace(name, special, R"(\$&)"));
    filter.push_back('$');
    return filter;
}

} // namespace

std::optional<double> SingleRunner::Run(const std::string& benchmarkName) {
    reporter_.lastNanoseconds.reset();
    if (benchmark::RunSpecifiedBenchmarks(&reporter_, ExactFilter(benchmarkName)) != 1)
        return std::nullopt;
    return reporter_.lastNanoseconds;
}

// Colours only on a terminal, so that a saved run reads as plain text.
SingleRunner::Reporter::Reporter(size_t nameWidth)
    : ConsoleReporter(isatty(fileno(stdout)) != 0 ? OO_ColorTabular : OO_Tabular),
      nameWidth_(nameWidth) {}

bool SingleRunner::Reporter::ReportContext(const Context& context) {
    // Every run reports the machine again; it is shown once.
    if (!contextShown_)
        ConsoleReporter::ReportContext(context);
    contextShown_ = true;
    name_field_width_ = nameWidth_;
    return true;
}

void SingleRunner::Reporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred || run.run_type != Run::RT_Iteration)
            continue;
        const double toNanoseconds = 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        lastNanoseconds = run.GetAdjustedCPUTime() * toNanoseconds;
    }
}

} // namespace bench
