// `simhost session`: the module runs in a child process, so a crash is reported, not shared; and
// a module named without a folder is taken from the current folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_support.h"

namespace cli_testing {
namespace {

struct SessionCase {
    const char* label;
    std::string module;        // as given to --module
    std::string workingFolder; // "" for the test's own
    int status;
    std::vector<std::string> shown; // parts of the output, in this order
};

void PrintTo(const SessionCase& c, std::ostream* out) {
    *out << c.label;
}

// Sets the current folder for the life of the object; children started meanwhile inherit it.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder) : saved_(std::filesystem::current_path()) {
        if (!folder.empty())
            std::filesystem::current_path(folder);
    }
    ~CurrentFolder() { std::filesystem::current_path(saved_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path saved_;
};

std::vector<SessionCase> Cases() {
    const std::filesystem::path module(SNUGVIEW_MODULE_FILE);
    return {
        {"TheSnugviewModule",
         SNUGVIEW_MODULE_FILE,
         "",
         0,
         {"  Startup -> 0\n", "  ApplicationStarted -> 0\n", "  Shutdown -> 0\n", "Balance: ok\n"}},
        {"ACrashingModule",
         BROKEN_CRASHES_ON_MESSAGE_FILE,
         "",
         1,
         {"The session ended early: ", "while the module handled AI Notifier / AI Notify",
          "Violations before that: none\n"}},
        {"AModuleNamedWithoutAFolder",
         module.filename().string(),
         module.parent_path().string(),
         0,
         {"  Startup -> 0\n", "Balance: ok\n"}},
    };
}

class Session : public ::testing::TestWithParam<SessionCase> {};

TEST_P(Session, RunsTheModuleInAChildAndSaysHowItEnded) {
    const SessionCase& c = GetParam();
    ProgramRun run;
    {
        const CurrentFolder folder(c.workingFolder);
        run = RunSimhost({"session", "--module", c.module}, std::string("session-") + c.label);
    }

    ASSERT_EQ(run.outcome.end, simhost::ChildOutcome::End::Exited) << run.outcome.reason;
    EXPECT_EQ(run.status(), c.status) << run.output;
    EXPECT_EQ(PartsOutOfOrder(run.output, c.shown), "") << run.output;
}

INSTANTIATE_TEST_SUITE_P(Modules, Session, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<SessionCase>& info) {
                             return info.param.label;
                         });

} // namespace
} // namespace cli_testing
