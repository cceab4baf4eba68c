// One registered benchmark run on its own, on demand, so that a case and its baseline can be run
// alternately instead of each in a block of its own.
#pragma once

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace bench {

class SingleRunner {
public:
    // nameWidth: the widest benchmark name, so that the lines of every run line up.
    explicit SingleRunner(size_t nameWidth) : reporter_(nameWidth) {}

    // Runs the benchmark of exactly this name once (Google Benchmark picks its iterations) and
    // returns its CPU time per iteration in nanoseconds; nothing when it did not run or failed.
    std::optional<double> Run(const std::string& benchmarkName);

private:
    // The console's lines for every run, under one heading, keeping the last run's time.
    class Reporter : public benchmark::ConsoleReporter {
    public:
        explicit Reporter(size_t nameWidth);
        bool ReportContext(const Context& context) override;
        void ReportRuns(const std::vector<Run>& runs) override;
        std::optional<double> lastNanoseconds;

    private:
        size_t nameWidth_;
        bool contextShown_ = false;
    };
    Reporter reporter_;
};

} // namespace bench
