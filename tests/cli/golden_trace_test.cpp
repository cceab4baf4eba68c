// Every bundled example run by this build's module behaves exactly as its golden trace records:
// the same messages and answers, the same host calls with the same arguments and outputs in the
// same order, the same views. The golden traces are written by the Linux module, so the Windows
// build's run of this test holds its module to the same record. An intended change of behaviour
// is accepted with scripts/update-golden-traces.sh, and the traces' diff shows in review.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli_support.h"

namespace cli_testing {
namespace {

class GoldenTrace : public ::testing::TestWithParam<const char*> {};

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
