// Every bundled example run by this build's module behaves exactly as its golden trace records:
// the same messages and answers, the same host calls with the same arguments and outputs in the
// same order, the same views. The golden traces are written by the Linux module, so the Windows
// build's run of this test holds its module to the same record. An intended change of behaviour
// is accepted with scripts/update-golden-traces.sh, and the traces' diff shows in review.
//
// `run --trace` writes the trace laid out as it is kept, so that the update script keeps what run
// wrote: the bytes match the golden trace's too, but for what names this run's machine rather
// than the module's behaviour.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>
#include <string>

#include "cli_support.h"
#include "trace_edits.h"

namespace cli_testing {
namespace {

class GoldenTrace : public ::testing::TestWithParam<const char*> {};

// The trace without the line of its "run" (where the scene and the module lie, the platform) and
// with the addresses of the host's memory numbered in the order they first occur, as they differ
// from one run to the next.
std::string BehaviourBytes(const std::string& trace) {
    static const std::regex runLine("\n  \"run\": [^\n]*\n");
    return WithOtherAddresses(std::regex_replace(trace, runLine, "\n"));
}

// The first line where two texts differ, numbered from 1, with both versions.
std::string FirstDifference(const std::string& kept, const std::string& written) {
    std::istringstream keptLines(kept);
    std::istringstream writtenLines(written);
    std::string a;
    std::string b;
    for (int line = 1;; ++line) {
        const bool moreKept = static_cast<bool>(std::getline(keptLines, a));
        const bool moreWritten = static_cast<bool>(std::getline(writtenLines, b));
        if (!moreKept)
            a = "(the end)";
        if (!moreWritten)
            b = "(the end)";
        if (!moreKept && !moreWritten)
            return "the same lines; other line ends";
        if (!moreKept || !moreWritten || a != b)
            return "line " + std::to_string(line) + " (without the run's line):\n  kept:    " + a +
                   "\n  written: " + b;
    }
}

TEST_P(GoldenTrace, TheModuleDoesWhatTheGoldenTraceRecords) {
    const std::string name = GetParam();
    const std::string examples = CLI_EXAMPLES_DIR;
    const std::string trace = ScratchPath(name + ".golden-run.json");
    std::remove(trace.c_str());

    const ProgramRun run = RunSimhost({"run", examples + "/" + name + ".json", "--module",
                                       SNUGVIEW_MODULE_FILE, "--trace", trace},
                                      name + ".golden-run");
    ASSERT_EQ(run.outcome.end, simhost::ChildOutcome::End::Exited) << run.outcome.reason;
    ASSERT_EQ(run.status(), 0) << run.output;

    const ProgramRun diff =
        RunSimhost({"diff", examples + "/" + name + ".trace.json", trace}, name + ".golden-diff");
    ASSERT_EQ(diff.outcome.end, simhost::ChildOutcome::End::Exited) << diff.outcome.reason;
    EXPECT_EQ(diff.status(), 0)
        << diff.output << "\nThe module's behaviour on examples/" << name
        << ".json differs from its golden trace (A above: the kept one; B: this build's). If the "
           "change is intended, accept it with: bash scripts/update-golden-traces.sh";
    EXPECT_EQ(LastLine(diff.output), "Same behaviour") << diff.output;

    const std::string kept = BehaviourBytes(ReadWholeFile(examples + "/" + name + ".trace.json"));
    const std::string written = BehaviourBytes(ReadWholeFile(trace));
    EXPECT_TRUE(kept == written)
        << "The trace written is not laid out as the golden trace of examples/" << name
        << ".json is; the first difference is at " << FirstDifference(kept, written);
}

INSTANTIATE_TEST_SUITE_P(Examples, GoldenTrace,
                         ::testing::Values("clipped-artwork", "scattered-objects", "nested-groups"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (c == '-')
                                     c = '_';
                             }
                             return name;
                         });

} // namespace
} // namespace cli_testing
