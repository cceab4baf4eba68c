// Planned failures: the right call fails, with or without its outputs, and the host says so.
#include <vector>

#include "tests/simhost/support/simhost_fixture.h"

namespace simhost_self {
namespace {

TEST_F(BareHost, TheKthCallOfAnOperationFailsWithOrWithoutItsOutputs) {
    const auto* view = Acquire<DocumentViewSuite>("AI Document View Suite", 16);
    host.view().zoom = 3;
    host.faults().FailCall("ViewGetZoom", 2, simhost::kInjectedCallFailure,
                           simhost::Outputs::NotWritten);
    host.faults().FailCall("ViewGetBounds", 1, 1234, simhost::Outputs::Written);

    double zoom = -1;
    EXPECT_EQ(view->ViewGetZoom(nullptr, &zoom), 0);
    zoom = -1;
    EXPECT_EQ(view->ViewGetZoom(nullptr, &zoom), simhost::kInjectedCallFailure);
    EXPECT_EQ(zoom, -1);
    EXPECT_EQ(view->ViewGetZoom(nullptr, &zoom), 0);
    RealRect bounds{};
    EXPECT_EQ(view->ViewGetBounds(nullptr, &bounds), 1234);
    EXPECT_NE(bounds.right, 0);

    ASSERT_EQ(host.faults().firedFaults().size(), 2u);
    EXPECT_EQ(host.faults().firedFaults()[0].operation, "ViewGetZoom");
    EXPECT_TRUE(host.log().calls()[2].injected);
}

TEST_F(BareHost, TheNthCallOfTheSessionCountsEveryCall) {
    host.faults().FailSessionCall(2);
    const void* table = nullptr;
    EXPECT_EQ(host.basicSuite()->SuiteAcquire("AI URL Suite", 3, &table), 0);
    const auto* url = static_cast<const UrlSuite*>(table);
    EXPECT_EQ(host.basicSuite()->SuiteAcquire("AI Art Suite", 21, &table),
              simhost::kInjectedSessionFault);
    EXPECT_EQ(host.suiteUse(simhost::FindGrantedSuite("AI Art Suite", 21)).acquisitions, 0u);
    EXPECT_TRUE(host.faults().fired());

    host.faults().FailCall("UrlCheckAvailable", 1, simhost::kInjectedCallFailure,
                           simhost::Outputs::Written);
    EXPECT_EQ(url->UrlCheckAvailable(), 0); // a failed check never says yes
    EXPECT_EQ(url->UrlCheckAvailable(), 1);
}

TEST_F(BareHost, APersistentFaultFailsEveryCallOfItsOperationFromTheKthOn) {
    const auto* view = Acquire<DocumentViewSuite>("AI Document View Suite", 16);
    host.faults().FailCallsFrom("ViewGetZoom", 2);

    double zoom = 0;
    std::vector<Result> results;
    for (int call = 0; call < 4; ++call)
        results.push_back(view->ViewGetZoom(nullptr, &zoom));
    RealRect bounds{};

    EXPECT_EQ(results,
              (std::vector<Result>{0, simhost::kInjectedCallFailure, simhost::kInjectedCallFailure,
                                   simhost::kInjectedCallFailure}));
    EXPECT_EQ(view->ViewGetBounds(nullptr, &bounds), 0); // other operations are untouched
    EXPECT_EQ(host.faults().firedFaults().size(), 3u);
}

// Several plans may name one call: each plan counts every call of its operation, whichever
// plan fails it, and the first planned decides its code (the session's plan before any other).
TEST(PlannedFaults, OnOneOperationEachCountEveryCallAndTheFirstPlannedDecides) {
    constexpr Result kFirst = 1001;
    constexpr Result kSecond = 1002;
    constexpr Result kSession = 1003;
    struct Case {
        const char* label;
        void (*plan)(simhost::Faults& faults);
        std::vector<Result> results; // of four ViewGetZoom calls, host calls 2 to 5
    };
    const Case cases[] = {
        {"one-shot plans on neighbouring calls",
         [](simhost::Faults& f) {
             f.FailCall("ViewGetZoom", 1, kFirst);
             f.FailCall("ViewGetZoom", 2, kSecond);
         },
         {kFirst, kSecond, 0, 0}},
        {"a one-shot plan inside a persistent one",
         [](simhost::Faults& f) {
             f.FailCall("ViewGetZoom", 2, kFirst);
             f.FailCallsFrom("ViewGetZoom", 1, kSecond);
         },
         {kSecond, kFirst, kSecond, kSecond}},
        {"the session's plan on a call another plan names",
         [](simhost::Faults& f) {
             f.FailCall("ViewGetZoom", 2, kFirst);
             f.FailSessionCall(3, kSession);
             f.FailCall("ViewGetZoom", 3, kSecond);
         },
         {0, kSession, kSecond, 0}},
    };
    for (const Case& c : cases) {
        simhost::SimHost fresh;
        const void* table = nullptr;
        ASSERT_EQ(fresh.basicSuite()->SuiteAcquire("AI Document View Suite", 16, &table), 0);
        const auto* view = static_cast<const DocumentViewSuite*>(table);
        c.plan(fresh.faults());

        std::vector<Result> results;
        double zoom = 0;
        for (int call = 0; call < 4; ++call)
            results.push_back(view->ViewGetZoom(nullptr, &zoom));

        EXPECT_EQ(results, c.results) << c.label;
    }
}

TEST_F(BareHost, ARefusedSuiteIsRefusedAtAnyVersionWithItsOwnCode) {
    host.faults().RefuseSuite("AI Menu Suite", simhost::kInjectedRefusal);
    const void* table = nullptr;
    EXPECT_EQ(host.basicSuite()->SuiteAcquire("AI Menu Suite", 11, &table),
              simhost::kInjectedRefusal);
    EXPECT_EQ(table, nullptr);
    EXPECT_TRUE(host.faults().fired());
    EXPECT_NE(simhost::kInjectedRefusal, simhost::kSuiteNotFound);
    EXPECT_NE(simhost::kInjectedRefusal, simhost::kInjectedCallFailure);
    EXPECT_NE(simhost::kInjectedCallFailure, simhost::kInjectedSessionFault);
}

} // namespace
} // namespace simhost_self
