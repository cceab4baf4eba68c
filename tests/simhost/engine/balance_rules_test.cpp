// What a failed SuiteAcquire or SuiteRelease makes the host forgive at the end: an acquisition
// that did its work before failing is held by the host's count though the module was told
// otherwise; a release that failed after its work gave the suite back; a release that failed
// without its work ends a known module's release run, so that its suite and every later one in
// the host's order stay acquired; a module the host knows nothing of is forgiven every suite.
#include <functional>
#include <string>
#include <vector>

#include "simhost/engine/balance_rules.h"
#include "tests/simhost/support/simhost_fixture.h"

namespace simhost_self {
namespace {

using simhost::BalanceRule;
using simhost::Outputs;

// Suites in the host's order: an earlier one, the one whose call fails, a later one.
constexpr const char* kEarlier = "SP Access Suite";
constexpr int32_t kEarlierVersion = 3;
constexpr const char* kFailed = "AI Notifier Suite";
constexpr int32_t kFailedVersion = 4;
constexpr const char* kLater = "AI Menu Suite";
constexpr int32_t kLaterVersion = 11;

void Acquire(simhost::SimHost& host, const char* suite, int32_t version) {
    const void* table = nullptr;
    host.basicSuite()->SuiteAcquire(suite, version, &table);
}

void Release(simhost::SimHost& host, const char* suite, int32_t version) {
    host.basicSuite()->SuiteRelease(suite, version);
}

std::string StillAcquired(const char* suite) {
    return std::string("\"") + suite + "\" still acquired 1 time(s)";
}

struct BalanceCase {
    const char* label;
    BalanceRule rule;
    std::function<void(simhost::SimHost&)> calls;
    std::vector<std::string> problems;
};

TEST(BalanceRules, ForgiveWhatAFailedSuiteCallLeftWithTheHost) {
    const BalanceCase cases[] = {
        {"an acquisition refused without its work forgives none held before it",
         BalanceRule::KnownModule,
         [](simhost::SimHost& host) {
             Acquire(host, kFailed, kFailedVersion);
             host.faults().FailCall("SuiteAcquire", 1, simhost::kInjectedCallFailure,
                                    Outputs::NotWritten);
             Acquire(host, kFailed, kFailedVersion);
         },
         {StillAcquired(kFailed)}},
        {"an acquisition failed after its work forgives the one it made",
         BalanceRule::KnownModule,
         [](simhost::SimHost& host) {
             host.faults().FailCall("SuiteAcquire", 1, simhost::kInjectedCallFailure,
                                    Outputs::Written);
             Acquire(host, kFailed, kFailedVersion);
         },
         {}},
        {"a release failed after its work forgives nothing of its suite",
         BalanceRule::KnownModule,
         [](simhost::SimHost& host) {
             Acquire(host, kFailed, kFailedVersion);
             Acquire(host, kFailed, kFailedVersion);
             host.faults().FailCall("SuiteRelease", 1, simhost::kInjectedCallFailure,
                                    Outputs::Written);
             Release(host, kFailed, kFailedVersion);
         },
         {StillAcquired(kFailed)}},
        {"a release failed without its work forgives its suite and the later ones",
         BalanceRule::KnownModule,
         [](simhost::SimHost& host) {
             for (const auto& [suite, version] :
                  {std::pair{kEarlier, kEarlierVersion}, std::pair{kFailed, kFailedVersion},
                   std::pair{kLater, kLaterVersion}})
                 Acquire(host, suite, version);
             host.faults().FailCall("SuiteRelease", 1, simhost::kInjectedCallFailure,
                                    Outputs::NotWritten);
             Release(host, kFailed, kFailedVersion);
         },
         {StillAcquired(kEarlier)}},
        {"any module is forgiven every suite after a failed release",
         BalanceRule::AnyModule,
         [](simhost::SimHost& host) {
             Acquire(host, kEarlier, kEarlierVersion);
             Acquire(host, kFailed, kFailedVersion);
             host.faults().FailCall("SuiteRelease", 1, simhost::kInjectedCallFailure,
                                    Outputs::Written);
             Release(host, kFailed, kFailedVersion);
         },
         {}},
    };
    for (const BalanceCase& c : cases) {
        simhost::SimHost host;
        c.calls(host);

        EXPECT_EQ(simhost::JudgeBalance(host, c.rule).problems, c.problems) << c.label;
    }
}

} // namespace
} // namespace simhost_self
