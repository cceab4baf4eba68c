// What every check is built on: a sweep run's problems in one line, the reason a sweep that
// failed nothing is skipped, the suites a module holds, problems gathered under a prefix.
#include <string>
#include <vector>

#include "simhost/protocol_checks/check_support.h"
#include "tests/simhost/support/simhost_fixture.h"

namespace simhost_self {
namespace {

TEST(SummariseRun, ShowsTheFirstThreeProblemsAndCountsTheRest) {
    struct Case {
        std::vector<std::string> problems;
        const char* summary;
    };
    const Case cases[] = {
        {{}, ""},
        {{"a"}, "a"},
        {{"a", "b", "c"}, "a; b; c"},
        {{"a", "b", "c", "d"}, "a; b; c; and 1 more"},
        {{"a", "b", "c", "d", "e", "f"}, "a; b; c; and 3 more"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(simhost::SummariseRun(c.problems), c.summary) << c.problems.size();
}

TEST(NoFaultFiredReason, NamesTheCallTheSweepStartedAt) {
    EXPECT_EQ(simhost::NoFaultFiredReason(37),
              "no fault fired: the module made no host call from call 37 on that could be failed");
}

TEST(SuitesHeld, NamesEachSuiteAcquiredAndNotGivenBack) {
    simhost::SimHost host;
    host.SetStrict(true);
    const void* table = nullptr;
    for (const char* name : {"AI Art Suite", "AI User Suite", "AI Art Suite"})
        ASSERT_EQ(host.basicSuite()->SuiteAcquire(name, 21, &table), 0) << name;
    EXPECT_EQ(simhost::SuitesHeld(host),
              (std::vector<std::string>{"AI User Suite", "AI Art Suite"}));

    // Held twice, given back once: still held.
    ASSERT_EQ(host.basicSuite()->SuiteRelease("AI Art Suite", 21), 0);
    ASSERT_EQ(host.basicSuite()->SuiteRelease("AI User Suite", 21), 0);
    EXPECT_EQ(simhost::SuitesHeld(host), std::vector<std::string>{"AI Art Suite"});
    ASSERT_EQ(host.basicSuite()->SuiteRelease("AI Art Suite", 21), 0);
    EXPECT_EQ(simhost::SuitesHeld(host), std::vector<std::string>{});
}

TEST(AddProblems, KeepsTheProblemsFoundBeforeAndPutsThePrefixBeforeEachNewOne) {
    simhost::CheckFindings findings;
    findings.problems = {"earlier"};

    simhost::AddProblems(findings, {"one", "two"}, "document 'x': ");
    simhost::AddProblems(findings, {"three"});

    EXPECT_EQ(findings.problems, (std::vector<std::string>{"earlier", "document 'x': one",
                                                           "document 'x': two", "three"}));
}

} // namespace
} // namespace simhost_self
