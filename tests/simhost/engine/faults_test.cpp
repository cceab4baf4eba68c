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
