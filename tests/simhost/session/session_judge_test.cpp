// The judge of a session, one rule per row: a small run (its messages and the host's records,
// made by hand, no module loaded) and the one problem the judge must name, word for word, or
// none.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "simhost/session/session_judge.h"
#include "tests/simhost/support/simhost_fixture.h"

namespace simhost_self {
namespace {

using simhost::BalanceRule;
using simhost::JudgeOptions;
using simhost::PlannedFailure;
using simhost::StepRecord;

constexpr Result kFailure = FourCharCode("FAIL");

StepRecord Sent(std::string what, Result result, bool slotEmpty) {
    StepRecord step{0, std::move(what), result};
    step.slotEmpty = slotEmpty;
    return step;
}

StepRecord Threw(std::string what) {
    StepRecord step = Sent(std::move(what), 0, false);
    step.threw = true;
    return step;
}

// A start-up that kept its object, and a shut-down that destroyed it.
const std::vector<StepRecord> kCleanRun{Sent("Startup", 0, false), Sent("Shutdown", 0, true)};

// A menu command answered with `result` after `failedCalls` failed host calls.
std::function<void(simhost::SimHost&)> CommandAnswered(Result result, uint64_t failedCalls,
                                                       int times = 1) {
    return [=](simhost::SimHost& host) {
        for (int i = 0; i < times; ++i)
            host.log().RecordMessage({"AI Menu", "AI Go", result, 1, failedCalls});
    };
}

JudgeOptions WithBalance(BalanceRule rule) {
    JudgeOptions options;
    options.balance = rule;
    return options;
}

JudgeOptions WithFailure(PlannedFailure::Kind kind) {
    JudgeOptions options;
    options.failure.kind = kind;
    return options;
}

// A module known to answer only these to every message.
JudgeOptions KnownAnswers(std::vector<Result> answers = {0, kFailure}) {
    JudgeOptions options;
    options.answers = [answers](const StepRecord&, const PlannedFailure&) { return answers; };
    return options;
}

struct JudgeCase {
    const char* name;
    std::vector<StepRecord> steps;
    std::function<void(simhost::SimHost&)> records; // what the host recorded besides
    JudgeOptions options;
    const char* problem; // the one problem named; null: none

    friend void PrintTo(const JudgeCase& c, std::ostream* out) { *out << c.name; }
};

const JudgeCase kCases[] = {
    {"CleanRun", kCleanRun, {}, {}, nullptr},
    {"ExceptionOutOfPluginMain",
     {Sent("Startup", 0, false), Threw("Go 'x'"), Sent("Shutdown", 0, true)},
     {},
     {},
     "Go 'x': an exception left PluginMain"},
    {"SlotKeptAfterShutdown",
     {Sent("Startup", 0, false), Sent("Shutdown", 0, false)},
     {},
     {},
     "the instance slot still holds an object after shut-down"},
    // Not only right after the failed start-up: at any later message too.
    {"SlotFilledAfterAFailedStartup",
     {Sent("Startup", kFailure, true), Sent("Update 'x'", 0, false)},
     {},
     {},
     "Update 'x': the instance slot still holds an object after a failed start-up"},
    {"AnswerAfterAFailedStartup",
     {Sent("Startup", kFailure, true), Sent("Go 'x'", kFailure, true)},
     {},
     {},
     "Go 'x' answered 0x4641494C 'FAIL' though the module had not started"},
    {"AStartupAfterAFailedOneStartsAgain",
     {Sent("Startup", kFailure, true), Sent("Startup", 0, false), Sent("Go 'x'", kFailure, false),
      Sent("Shutdown", 0, true)},
     {},
     KnownAnswers(),
     nullptr},
    // The second start-up is judged by the module's answers though the module had not started,
    // never as a message sent to a module that had not started: it may fail as the first did.
    {"ASecondStartupAnswersWhatTheKnownModuleNeverGives",
     {Sent("Startup", kFailure, true), Sent("Startup", 7, true)},
     {},
     KnownAnswers(),
     "Startup answered 7"},
    {"ASecondStartupFailsAsTheFirstDid",
     {Sent("Startup", kFailure, true), Sent("Startup", kFailure, true)},
     {},
     KnownAnswers(),
     nullptr},
    {"ASecondStartupFailsWhereTheHostGivesUp",
     {Sent("Startup", 0, false), Sent("Shutdown", 0, true), Sent("Startup", kFailure, true)},
     {},
     [] {
         JudgeOptions options;
         options.startupMustSucceed = true;
         return options;
     }(),
     "Startup answered 0x4641494C 'FAIL': the module did not start, and the host gives up on it"},
    // A module that did not start answers 0, which is not among a started one's answers.
    {"AnAnswerAfterAFailedStartupIsNotJudgedByTheKnownAnswers",
     {Sent("Startup", kFailure, true), Sent("Go 'x'", 0, true)},
     {},
     KnownAnswers({kFailure}),
     nullptr},
    {"StepNeverSentIsNotJudged",
     {Sent("Startup", kFailure, true),
      [] {
          StepRecord notSent = Threw("Go \"x\"");
          notSent.sent = false;
          return notSent;
      }()},
     {},
     {},
     nullptr},
    {"Violation",
     kCleanRun,
     [](simhost::SimHost& host) { host.log().RecordViolation("a call through no suite"); },
     {},
     "violation: a call through no suite"},
    {"SuiteNeverReleased",
     kCleanRun,
     [](simhost::SimHost& host) {
         const void* table = nullptr;
         host.basicSuite()->SuiteAcquire("AI Art Suite", 21, &table);
     },
     {},
     "at the end: \"AI Art Suite\" still acquired 1 time(s)"},
    // The null-handle pops are judged only for a module known to leave every context it enters.
    {"NullContextPopForAnyModule", kCleanRun,
     [](simhost::SimHost& host) { host.plugins().contextNullPops = 1; },
     WithBalance(BalanceRule::AnyModule), nullptr},
    {"NullContextPopForTheKnownModule", kCleanRun,
     [](simhost::SimHost& host) { host.plugins().contextNullPops = 1; },
     WithBalance(BalanceRule::KnownModule),
     "at the end: a context left with the null handle 1 time(s), expected 0 (once for a context "
     "entry that failed without writing a handle)"},
    {"FailureWithAFailedCallBehindIt", kCleanRun, CommandAnswered(kFailure, 1), {}, nullptr},
    {"FailureWithNoFailedCallBehindIt",
     kCleanRun,
     CommandAnswered(kFailure, 0),
     {},
     "AI Menu / AI Go answered 0x4641494C 'FAIL' though no host call it made failed"},
    // A failed allocation leaves no trace with the host and explains one failure, not two.
    {"FailureExplainedByAFailedAllocation", kCleanRun, CommandAnswered(kFailure, 0),
     WithFailure(PlannedFailure::Kind::Allocation), nullptr},
    {"TwoFailuresAndOneFailedAllocation", kCleanRun, CommandAnswered(kFailure, 0, 2),
     WithFailure(PlannedFailure::Kind::Allocation),
     "AI Menu / AI Go answered 0x4641494C 'FAIL' though no host call it made failed"},
    // A failed start-up is itself a fault only where the host gives up on the module (`run`,
    // `session`); a sweep that fails the start-up's calls expects it.
    {"FailedStartupWhereTheHostGivesUp",
     {Sent("Startup", kFailure, true)},
     CommandAnswered(kFailure, 1),
     [] {
         JudgeOptions options;
         options.startupMustSucceed = true;
         return options;
     }(),
     "Startup answered 0x4641494C 'FAIL': the module did not start, and the host gives up on it"},
    {"FailedStartupInASweep",
     {Sent("Startup", kFailure, true)},
     CommandAnswered(kFailure, 1),
     {},
     nullptr},
    {"AnswerTheKnownModuleNeverGives",
     {Sent("Startup", 0, false), Sent("Go 'x'", 7, false), Sent("Shutdown", 0, true)},
     {},
     KnownAnswers(),
     "Go 'x' answered 7"},
};

class SessionJudge : public BareHost, public ::testing::WithParamInterface<JudgeCase> {};

TEST_P(SessionJudge, NamesTheOneProblemOfTheRun) {
    const JudgeCase& c = GetParam();
    if (c.records)
        c.records(host);
    const std::vector<std::string> problems = simhost::JudgeSession(host, c.steps, c.options);
    if (c.problem == nullptr) {
        EXPECT_EQ(problems, std::vector<std::string>{});
        return;
    }
    EXPECT_EQ(problems, std::vector<std::string>{c.problem});
}

INSTANTIATE_TEST_SUITE_P(Rules, SessionJudge, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<JudgeCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace simhost_self
