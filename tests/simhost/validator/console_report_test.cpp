// The console report of `simhost validate`, compared as the exact text a person reads: one block
// per status (a check made by hand, no module run), then the close of a run, whose counts agree
// in number with their nouns.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "simhost/validator/console_report.h"

namespace simhost_self {
namespace {

using simhost::CheckResult;
using simhost::CheckStatus;

CheckResult Check(const char* name, CheckStatus status, double seconds) {
    CheckResult check;
    check.name = name;
    check.status = status;
    check.seconds = seconds;
    return check;
}

CheckResult With(CheckResult check, void (*change)(CheckResult&)) {
    change(check);
    return check;
}

struct BlockCase {
    const char* name;
    CheckResult check;
    const char* block;

    friend void PrintTo(const BlockCase& c, std::ostream* out) { *out << c.name; }
};

const BlockCase kBlockCases[] = {
    {"PassedWithNoFaultSaysOnlyItsTime", Check("lifecycle/menu-go", CheckStatus::Passed, 0.254),
     "  pass  lifecycle/menu-go  (0.25 s)\n"},
    {"OneFaultIsSingular",
     With(Check("fault-sweep/outputs-written", CheckStatus::Passed, 2),
          [](CheckResult& c) { c.faultsFired = 1; }),
     "  pass  fault-sweep/outputs-written  (2.00 s, 1 fault fired)\n"},
    {"FailedListsEveryProblemUnderIt",
     With(Check("fault-sweep/outputs-written", CheckStatus::Failed, 0.5),
          [](CheckResult& c) {
              c.faultsFired = 12;
              c.problems = {"host call #6 failed: the module went on", "and a second"};
          }),
     "  FAIL  fault-sweep/outputs-written  (0.50 s, 12 faults fired)\n"
     "          host call #6 failed: the module went on\n"
     "          and a second\n"},
    {"CrashedInCapitals",
     With(Check("lifecycle/notifications", CheckStatus::Crashed, 0),
          [](CheckResult& c) { c.problems = {"ended by signal 11"}; }),
     "  CRASH lifecycle/notifications  (0.00 s)\n"
     "          ended by signal 11\n"},
    {"HungInCapitals",
     With(Check("lifecycle/menu-go", CheckStatus::Hung, 5.004),
          [](CheckResult& c) { c.problems = {"the module did not answer"}; }),
     "  HUNG  lifecycle/menu-go  (5.00 s)\n"
     "          the module did not answer\n"},
    {"SkippedGivesItsReason",
     With(Check("lifecycle/notifications", CheckStatus::Skipped, 0.01),
          [](CheckResult& c) { c.skippedBecause = "the module registered no notifier"; }),
     "  skip  lifecycle/notifications  (0.01 s)\n"
     "          skipped: the module registered no notifier\n"},
    {"WarningsAreShownEachOnItsLine",
     With(Check("fault-sweep/persistent", CheckStatus::Warning, 1),
          [](CheckResult& c) {
              c.warnings = {"first thing to know", "second thing"};
          }),
     "  warn  fault-sweep/persistent  (1.00 s)\n"
     "          warning: first thing to know\n"
     "          warning: second thing\n"},
    // Notes are for the JUnit and JSON reports: a passed check with notes reads as one without.
    {"NotesAreNotShown",
     With(Check("lifecycle/startup-shutdown", CheckStatus::Passed, 0.2),
          [](CheckResult& c) { c.notes = {"started at attempt 2"}; }),
     "  pass  lifecycle/startup-shutdown  (0.20 s)\n"},
    // Problems, then warnings, then the skip, whatever a check carries.
    {"EveryFindingInItsOrder",
     With(Check("x/y", CheckStatus::Failed, 0),
          [](CheckResult& c) {
              c.problems = {"p"};
              c.warnings = {"w"};
              c.skippedBecause = "s";
              c.notes = {"n"};
          }),
     "  FAIL  x/y  (0.00 s)\n"
     "          p\n"
     "          warning: w\n"
     "          skipped: s\n"},
};

class ConsoleCheckBlock : public ::testing::TestWithParam<BlockCase> {};

TEST_P(ConsoleCheckBlock, ReadsExactly) {
    std::ostringstream out;

    simhost::PrintCheckResult(GetParam().check, out);

    EXPECT_EQ(out.str(), GetParam().block);
}

INSTANTIATE_TEST_SUITE_P(Statuses, ConsoleCheckBlock, ::testing::ValuesIn(kBlockCases),
                         [](const ::testing::TestParamInfo<BlockCase>& info) {
                             return info.param.name;
                         });

// The two checks that show the module did something after start-up.
std::vector<CheckResult> ExercisedChecks() {
    return {Check("lifecycle/notifications", CheckStatus::Passed, 0),
            Check("lifecycle/menu-go", CheckStatus::Passed, 0)};
}

TEST(ConsoleRunEnd, PassingRunGivesTheFaultsTheTimeAndTheVerdict) {
    simhost::ValidationReport report;
    report.checks = ExercisedChecks();
    report.checks[0].faultsFired = 1;
    report.seconds = 1.876;
    std::ostringstream out;

    simhost::PrintRunEnd(report, out);

    EXPECT_EQ(out.str(), "1 fault fired; 1.88 s\n"
                         "PASS: 2 checks: 2 passed, 0 failed, 0 crashed, 0 hung, 0 skipped\n");
}

// Only the checks that went wrong are named, each in the order run, with the line that runs it
// again; a skipped or warned check is not.
TEST(ConsoleRunEnd, NamesEachCheckThatWentWrongWithItsReproduceLine) {
    simhost::ValidationReport report;
    report.checks = ExercisedChecks();
    for (const CheckStatus status : {CheckStatus::Hung, CheckStatus::Skipped, CheckStatus::Failed,
                                     CheckStatus::Warning, CheckStatus::Crashed}) {
        CheckResult check = Check(simhost::StatusName(status), status, 0);
        check.reproduce = std::string("simhost validate --only ") + check.name;
        check.faultsFired = 2;
        report.checks.push_back(check);
    }
    report.seconds = 0;
    std::ostringstream out;

    simhost::PrintRunEnd(report, out);

    EXPECT_EQ(out.str(), "  hung: hung\n"
                         "    reproduce: simhost validate --only hung\n"
                         "  failed: failed\n"
                         "    reproduce: simhost validate --only failed\n"
                         "  crashed: crashed\n"
                         "    reproduce: simhost validate --only crashed\n"
                         "10 faults fired; 0.00 s\n"
                         "FAIL: 7 checks: 2 passed, 1 failed, 1 crashed, 1 hung, 1 skipped, "
                         "1 with warnings\n");
}

} // namespace
} // namespace simhost_self
