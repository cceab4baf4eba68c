// The validator's runner guards each check twice over, and each guard must act on its own:
// - a hang: the message watchdog in the child, and the parent's limit on the child's whole run;
// - the verdict: the child's end record on its channel, and the way its process ended.
// Each case here lets one guard alone see the fault, and checks what it says and how soon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simhost/validator/check_catalogue.h"
#include "simhost/validator/check_pool.h"
#include "simhost/validator/check_runner.h"

namespace cli_testing {
namespace {

simhost::CheckResult RunOneCheck(simhost::ValidationOptions options, const char* check) {
    const simhost::ValidatorCheck* found = simhost::FindValidatorCheck(check);
    EXPECT_NE(found, nullptr) << check;
    options.checks = {found};
    options.seed = 5;
    const simhost::ValidationReport report = simhost::RunValidation(options);
    EXPECT_EQ(report.checks.size(), 1u);
    return report.checks.empty() ? simhost::CheckResult{} : report.checks.front();
}

struct HangGuard {
    const char* label;
    double messageSeconds;
    double processSeconds;
    const char* says; // the start of the check's first problem
    double actsAt;    // the limit of the guard that must act
};

void PrintTo(const HangGuard& c, std::ostream* out) {
    *out << c.label;
}

// The module hangs in its command. The guard that must act has a limit of a few seconds; the
// other one's is 60 s, far beyond the bound the first must act within.
const HangGuard kHangGuards[] = {
    {"MessageWatchdogAlone", 2, 60,
     "the module did not answer AI Menu / AI Go within 2 s; its last host call was #", 2},
    {"WholeProcessLimitAlone", 60, 3, "timed out after 3 s", 3},
};

class HungCheck : public ::testing::TestWithParam<HangGuard> {};

TEST_P(HungCheck, EndsByTheGuardWhoseLimitComesFirstAndSaysSo) {
    const HangGuard& c = GetParam();
    simhost::ValidationOptions options;
    options.program = SIMHOST_PROGRAM;
    options.module = BROKEN_HANGS_ON_COMMAND_FILE;
    options.messageSeconds = c.messageSeconds;
    options.processSeconds = c.processSeconds;

    const simhost::CheckResult result = RunOneCheck(options, "lifecycle/menu-go");

    EXPECT_EQ(result.name, "lifecycle/menu-go");
    EXPECT_EQ(result.status, simhost::CheckStatus::Hung) << simhost::StatusName(result.status);
    ASSERT_FALSE(result.problems.empty());
    EXPECT_EQ(result.problems[0].rfind(c.says, 0), 0u) << result.problems[0];
    EXPECT_GE(result.seconds, c.actsAt);
    // Generous for a loaded machine, yet far below the other guard's limit.
    EXPECT_LT(result.seconds, c.actsAt + 15) << result.problems[0];
}

INSTANTIATE_TEST_SUITE_P(Guards, HungCheck, ::testing::ValuesIn(kHangGuards),
                         [](const ::testing::TestParamInfo<HangGuard>& info) {
                             return info.param.label;
                         });

struct VerdictGuard {
    const char* label;
    const char* mode; // how the child misbehaves (check_children/misbehaving_check_child.cpp)
    const char* says; // the start of the check's first problem
    simhost::CheckStatus status = simhost::CheckStatus::Crashed;
    double processSeconds = simhost::kCheckProcessSeconds;
    const char* check = "lifecycle/startup-shutdown";
};

void PrintTo(const VerdictGuard& c, std::ostream* out) {
    *out << c.label;
}

// The check itself passes on the Snugview module; only the way the child ends is wrong.
const VerdictGuard kVerdictGuards[] = {
    // A crash once the end line is written: only the process's end tells.
    {"ExitAloneCatchesACrashAfterTheEndLine", "crashes-after-its-end-line",
     "after its check was over: "},
    // Status 0 without the end line: only the channel tells.
    {"EndLineAloneCatchesAnExitWithoutIt", "exits-without-its-end-line",
     "the process ended (status 0) before its work was done"},
    // Both are there, but they disagree: a pass on the channel, status 1 from the process.
    {"EndLineAndExitMustAgree", "exits-failing-after-a-pass",
     "the process ended with status 1 after its check was over"},
    // A hang once the end line is written: no message stands still, so only the limit on the
    // whole process ends it, and the check is hung, not passed.
    {"WholeProcessLimitCatchesAHangAfterTheEndLine", "hangs-after-its-end-line",
     "after its check was over: timed out after 3 s", simhost::CheckStatus::Hung, 3},
    // A sweep resumes past a run that ended its process early, never past a whole sweep that
    // said it was over: the crash is told as it is, not as a run's.
    {"SweepThatEndedIsNotResumed", "crashes-after-its-end-line", "after its check was over: ",
     simhost::CheckStatus::Crashed, simhost::kCheckProcessSeconds, "fault-sweep/outputs-written"},
};

class ChildVerdict : public ::testing::TestWithParam<VerdictGuard> {};

TEST_P(ChildVerdict, FailsTheCheckWhenOnlyOneGuardSeesTheFault) {
    const VerdictGuard& c = GetParam();
    simhost::ValidationOptions options;
    options.program = MISBEHAVING_CHECK_CHILD;
    options.childArguments = {c.mode};
    options.module = SNUGVIEW_MODULE_FILE;
    options.processSeconds = c.processSeconds;

    const simhost::CheckResult result = RunOneCheck(options, c.check);

    // The process did not end as a finished check does: that is a crash (or a hang), whatever
    // was found.
    EXPECT_EQ(result.status, c.status) << simhost::StatusName(result.status);
    ASSERT_FALSE(result.problems.empty());
    EXPECT_EQ(result.problems[0].rfind(c.says, 0), 0u) << result.problems[0];
}

INSTANTIATE_TEST_SUITE_P(Guards, ChildVerdict, ::testing::ValuesIn(kVerdictGuards),
                         [](const ::testing::TestParamInfo<VerdictGuard>& info) {
                             return info.param.label;
                         });

// A warning on the channel passes the check, and is told as a warning, not as a note.
TEST(CheckChannel, WarningPassesTheCheckAndIsToldAsAWarning) {
    simhost::ValidationOptions options;
    options.program = MISBEHAVING_CHECK_CHILD;
    options.childArguments = {"warns-before-its-end-line"};
    options.module = SNUGVIEW_MODULE_FILE;

    const simhost::CheckResult result = RunOneCheck(options, "lifecycle/startup-shutdown");

    EXPECT_EQ(result.status, simhost::CheckStatus::Warning) << simhost::StatusName(result.status);
    EXPECT_EQ(result.warnings, std::vector<std::string>{"a warning from the child"});
    EXPECT_TRUE(result.problems.empty()) << result.problems.front();
    EXPECT_EQ(result.reproduce, "");
    // The check's own note is kept beside it.
    ASSERT_EQ(result.notes.size(), 1u);
    EXPECT_NE(result.notes[0].find(" suite acquisitions, "), std::string::npos) << result.notes[0];
}

// A check whose process never started exercised nothing, so it must not pass; a start that fails
// for good (no such program) is not tried again.
TEST(CheckProcess, ThatCannotStartFailsTheCheckAndSaysWhy) {
    simhost::ValidationOptions options;
    options.program = std::string(SIMHOST_PROGRAM) + ".absent";
    options.module = SNUGVIEW_MODULE_FILE;

    const simhost::CheckResult result = RunOneCheck(options, "lifecycle/startup-shutdown");

    EXPECT_NE(result.status, simhost::CheckStatus::Passed) << simhost::StatusName(result.status);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].rfind("cannot start " + options.program + " (error ", 0), 0u)
        << result.problems[0];
    EXPECT_EQ(result.problems[0].find("attempts"), std::string::npos) << result.problems[0];
}

} // namespace
} // namespace cli_testing
