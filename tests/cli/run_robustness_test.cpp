// `simhost run` against deliberately broken modules: whatever the module does (crash, abort,
// print garbage, end the process, fail a notification), simhost survives it, says what happened
// and where, shows how far the session got, and ends with the documented status.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "cli_support.h"

namespace cli_testing {
namespace {

struct BrokenRun {
    const char* label;
    const char* module;
    int status;
    std::vector<std::string> shown; // parts of the output, in this order
    bool pictureWritten;
};

void PrintTo(const BrokenRun& c, std::ostream* out) {
    *out << c.label;
}

const BrokenRun kBrokenRuns[] = {
    {"CrashesOnANotification",
     BROKEN_CRASHES_ON_MESSAGE_FILE,
     1,
     {"Start-up: 0 (ok)\n", "The session ended early: ",
      "while the module handled AI Notifier / AI Notify; it had made no host call in that message "
      "(the last before it was #",
      "Violations before that: none\n"},
     false},
    {"GarblesItsOutputAndAborts",
     BROKEN_GARBLES_AND_ABORTS_FILE,
     1,
     {"Start-up: 0 (ok)\n", "Output of the module:\n",
      "  garbled \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD \\x1B[31m\\x01\\x7F <&\"\n",
      "The session ended early: ", "while the module handled AI Notifier / AI Notify"},
     false},
    {"PrintsTheSuccessLineAndExits",
     BROKEN_PRINTS_SUCCESS_LINE_FILE,
     1,
     {"Module ", "Output of the module:\n  end pass\n",
      "The session ended early: the process was ended (status 0) from inside the module while "
      "the module handled SP Interface / Startup; it had made no host call"},
     false},
    {"NotifierFails",
     BROKEN_NOTIFIER_FAILS_FILE,
     1,
     {"Start-up: 0 (ok)\n", "Notify 'AI Application Started Notifier': 0x42524B4E 'BRKN'\n",
      "Update 'Broken': 0 (ok)\n", "Chose \"Broken\": 0 (ok)\n", "Shut-down: 0 (ok)\n",
      "Violations: none\n", "What the module took from the host, given back by the end: all\n",
      "Failures the module gave though no host call failed:\n  AI Notifier / AI Notify answered "
      "0x42524B4E 'BRKN' though no host call it made failed\n"},
     true},
};

class RunWithABrokenModule : public ::testing::TestWithParam<BrokenRun> {};

TEST_P(RunWithABrokenModule, SurvivesItAndSaysWhatHappened) {
    const BrokenRun& c = GetParam();
    const std::string picture = ScratchPath(std::string("run-") + c.label + ".svg");
    std::filesystem::remove(picture);

    const ProgramRun run = RunSimhost({"run", "--module", c.module,
                                       std::string(CLI_EXAMPLES_DIR) + "/clipped-artwork.json",
                                       "--choose", "Broken", "--picture", picture},
                                      std::string("run-") + c.label);

    ASSERT_EQ(run.outcome.end, simhost::ChildOutcome::End::Exited) << run.outcome.reason;
    EXPECT_EQ(run.status(), c.status) << run.output;
    EXPECT_EQ(PartsOutOfOrder(run.output, c.shown), "") << run.output;
    size_t where = 0;
    EXPECT_TRUE(IsCleanText(run.output, &where)) << "at byte " << where << ":\n" << run.output;
    EXPECT_EQ(std::filesystem::exists(picture), c.pictureWritten) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Modules, RunWithABrokenModule, ::testing::ValuesIn(kBrokenRuns),
                         [](const ::testing::TestParamInfo<BrokenRun>& info) {
                             return info.param.label;
                         });

// A module that cannot be loaded ends the run before anything is drawn: no picture file.
TEST(RunWithAModuleThatCannotBeLoaded, LeavesNoPictureBehind) {
    const std::string picture = ScratchPath("run-unloadable.svg");
    std::filesystem::remove(picture);

    const ProgramRun run =
        RunSimhost({"run", "--module", ScratchPath("no-such-module.so"),
                    std::string(CLI_EXAMPLES_DIR) + "/clipped-artwork.json", "--picture", picture},
                   "run-unloadable");

    EXPECT_EQ(run.status(), 2) << run.output;
    EXPECT_NE(run.output.find("simhost: cannot load "), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(picture)) << run.output;
}

} // namespace
} // namespace cli_testing
