// The verdict on a whole run, one rule per row: the checks' statuses (made by hand, no module
// run) and the exact verdict line, which says PASS exactly when the run passes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "simhost/validator/verdict.h"

namespace simhost_self {
namespace {

using simhost::CheckResult;
using simhost::CheckStatus;
using simhost::ValidationReport;

CheckResult Check(const char* name, CheckStatus status) {
    CheckResult check;
    check.name = name;
    check.status = status;
    return check;
}

CheckResult HungInStartup(const char* name) {
    CheckResult check = Check(name, CheckStatus::Hung);
    check.hungInStartup = true;
    return check;
}

constexpr CheckStatus kPassed = CheckStatus::Passed;
constexpr CheckStatus kSkipped = CheckStatus::Skipped;

// The two checks that show the module does something after start-up, both passed.
const CheckResult kNotified = Check("lifecycle/notifications", kPassed);
const CheckResult kChosen = Check("lifecycle/menu-go", kPassed);

struct VerdictCase {
    const char* name;
    std::vector<CheckResult> checks;
    const char* line;

    friend void PrintTo(const VerdictCase& c, std::ostream* out) { *out << c.name; }
};

const VerdictCase kVerdictCases[] = {
    {"EveryCheckPassed",
     {kNotified, kChosen},
     "PASS: 2 checks: 2 passed, 0 failed, 0 crashed, 0 hung, 0 skipped"},
    {"WarningsPassAndAreCounted",
     {kNotified, kChosen, Check("fault-sweep/persistent", CheckStatus::Warning)},
     "PASS: 3 checks: 2 passed, 0 failed, 0 crashed, 0 hung, 0 skipped, 1 with warnings"},
    {"ASkipBesideWhatWasExercisedPasses",
     {kNotified, kChosen, Check("fault-sweep/persistent", kSkipped)},
     "PASS: 3 checks: 2 passed, 0 failed, 0 crashed, 0 hung, 1 skipped"},
    {"OneFailed",
     {kNotified, kChosen, Check("fault-sweep/persistent", CheckStatus::Failed)},
     "FAIL: 3 checks: 2 passed, 1 failed, 0 crashed, 0 hung, 0 skipped"},
    {"OneCrashed",
     {kNotified, kChosen, Check("fault-sweep/persistent", CheckStatus::Crashed)},
     "FAIL: 3 checks: 2 passed, 0 failed, 1 crashed, 0 hung, 0 skipped"},
    {"OneHung",
     {kNotified, kChosen, Check("fault-sweep/persistent", CheckStatus::Hung)},
     "FAIL: 3 checks: 2 passed, 0 failed, 0 crashed, 1 hung, 0 skipped"},
    {"NoCheckAtAll",
     {},
     "FAIL: 0 checks: 0 passed, 0 failed, 0 crashed, 0 hung, 0 skipped; "
     "every check was skipped: nothing was exercised"},
    {"EveryCheckSkipped",
     {Check("lifecycle/startup-shutdown", kSkipped), Check("fault-sweep/persistent", kSkipped)},
     "FAIL: 2 checks: 0 passed, 0 failed, 0 crashed, 0 hung, 2 skipped; every check was "
     "skipped: nothing was exercised"},
    {"HungInStartup",
     {HungInStartup("lifecycle/startup-shutdown"), Check("fault-sweep/persistent", kPassed)},
     "FAIL: 2 checks: 1 passed, 0 failed, 0 crashed, 1 hung, 0 skipped; the module never "
     "finished start-up (lifecycle/startup-shutdown): nothing it does after start-up was "
     "exercised"},
    // With nothing failed, a run that exercised nothing after start-up still fails.
    {"NoNotifierAndNoMenuItem",
     {Check("lifecycle/startup-shutdown", kPassed), Check("lifecycle/notifications", kSkipped),
      Check("lifecycle/menu-go", kSkipped)},
     "FAIL: 3 checks: 1 passed, 0 failed, 0 crashed, 0 hung, 2 skipped; the module registered "
     "no notifier and no menu item: nothing it does after start-up was exercised"},
    {"NotifierAlone",
     {kNotified, Check("lifecycle/menu-go", kSkipped)},
     "PASS: 2 checks: 1 passed, 0 failed, 0 crashed, 0 hung, 1 skipped"},
    {"MenuItemAlone",
     {Check("lifecycle/notifications", kSkipped), kChosen},
     "PASS: 2 checks: 1 passed, 0 failed, 0 crashed, 0 hung, 1 skipped"},
    // A run of some checks only (--only) is not blamed for a lifecycle check it did not run.
    {"MenuCheckNotRun",
     {Check("lifecycle/notifications", kSkipped), Check("fault-sweep/persistent", kPassed)},
     "PASS: 2 checks: 1 passed, 0 failed, 0 crashed, 0 hung, 1 skipped"},
};

class Verdict : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(Verdict, SaysPassExactlyWhenTheRunPasses) {
    const VerdictCase& c = GetParam();
    ValidationReport report;
    report.checks = c.checks;

    EXPECT_EQ(simhost::VerdictLine(report), c.line);
    EXPECT_EQ(simhost::Passes(report), std::string(c.line).starts_with("PASS: "));
}

INSTANTIATE_TEST_SUITE_P(Rules, Verdict, ::testing::ValuesIn(kVerdictCases),
                         [](const ::testing::TestParamInfo<VerdictCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace simhost_self
