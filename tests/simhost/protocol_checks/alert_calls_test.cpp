// What the host takes for a failure alert: the module borrowing the "AI User Suite" while it holds
// no suite, after a host call of the stretch being watched has failed. Each row is a run of host
// calls made through the basic suite, as a module would make them, one host call each.
#include <string>
#include <vector>

#include "simhost/protocol_checks/failure_alerts.h"
#include "tests/simhost/support/simhost_fixture.h"

namespace simhost_self {
namespace {

enum class Call {
    AcquireUser,
    ReleaseUser,
    RefuseUser, // an acquisition of the user suite answered with a failure
    AcquireArt,
    ReleaseArt,
    RefuseArt, // a failed host call that hands nothing out
};

struct AlertCase {
    const char* label;
    std::vector<Call> calls;
    uint64_t fromCall;
    std::vector<uint64_t> alerts;
};

void Make(simhost::SimHost& host, Call call) {
    const bool user =
        call == Call::AcquireUser || call == Call::ReleaseUser || call == Call::RefuseUser;
    const char* name = user ? "AI User Suite" : "AI Art Suite";
    if (call == Call::ReleaseUser || call == Call::ReleaseArt) {
        host.basicSuite()->SuiteRelease(name, 21);
        return;
    }
    if (call == Call::RefuseUser || call == Call::RefuseArt)
        host.faults().FailCall("SuiteAcquire", 1);
    const void* table = nullptr;
    host.basicSuite()->SuiteAcquire(name, 21, &table);
}

TEST(AlertCallsSince, CountsTheUserSuiteBorrowedWithNothingHeldAfterAFailure) {
    using C = Call;
    const AlertCase cases[] = {
        {"a failure, then the user suite borrowed", {C::RefuseArt, C::AcquireUser}, 1, {2}},
        {"no failure before it", {C::AcquireUser, C::ReleaseUser, C::AcquireUser}, 1, {}},
        // A start-up that acquires the user suite among others is no alert.
        {"another suite held at the time", {C::AcquireArt, C::RefuseArt, C::AcquireUser}, 1, {}},
        {"another suite borrowed", {C::RefuseArt, C::AcquireArt}, 1, {}},
        // The failure belongs to an earlier stretch than the one watched.
        {"the failure before the stretch", {C::RefuseArt, C::AcquireUser}, 2, {}},
        {"the failure is the first call of the stretch", {C::RefuseArt, C::AcquireUser}, 1, {2}},
        // The refusal is the failure; the borrowing that follows it is the alert.
        {"a refused borrowing is no alert", {C::RefuseUser, C::AcquireUser}, 1, {2}},
        {"each borrowing once everything is given back",
         {C::AcquireArt, C::RefuseArt, C::ReleaseArt, C::AcquireUser, C::ReleaseUser,
          C::AcquireUser},
         1,
         {4, 6}},
        // A release of a suite not held changes nothing the module holds.
        {"a release of a suite not held",
         {C::AcquireArt, C::RefuseArt, C::ReleaseUser, C::AcquireUser},
         1,
         {}},
        {"the user suite still held from the last borrowing",
         {C::RefuseArt, C::AcquireUser, C::AcquireUser},
         1,
         {2}},
    };
    for (const AlertCase& c : cases) {
        simhost::SimHost host;
        host.SetStrict(true);
        for (const Call call : c.calls)
            Make(host, call);

        EXPECT_EQ(simhost::AlertCallsSince(host, c.fromCall), c.alerts) << c.label;
    }
}

TEST(DescribeAlerts, NamesTheSuiteAndEveryCall) {
    EXPECT_EQ(simhost::DescribeAlerts({12}), "\"AI User Suite\" borrowed at host call #12");
    EXPECT_EQ(simhost::DescribeAlerts({12, 15, 30}),
              "\"AI User Suite\" borrowed at host call #12, #15, #30");
}

} // namespace
} // namespace simhost_self
