// A sequence's faults planned on the host: a one-shot fault fails the one call it names, a
// persistent one every later call of its operation however many the sequence makes.
#include <vector>

#include "simhost/sequences/sequence_run.h"
#include "tests/simhost/support/simhost_fixture.h"

namespace simhost_self {
namespace {

TEST_F(BareHost, ASequencesFaultsFailTheCallsTheyNameAndAPersistentOneEveryLaterCall) {
    const auto* view = Acquire<DocumentViewSuite>("AI Document View Suite", 16);
    simhost::PlanSequenceFaults(host, {{"ViewGetZoom", 2, true, simhost::Outputs::NotWritten},
                                       {"ViewGetBounds", 3, false, simhost::Outputs::Written}});

    // Far more calls than any drawn sequence makes: a persistent fault has no last call.
    double zoom = 0;
    std::vector<size_t> zoomFailed;
    for (size_t call = 1; call <= 10000; ++call) {
        if (view->ViewGetZoom(nullptr, &zoom) == simhost::kInjectedCallFailure)
            zoomFailed.push_back(call);
    }
    RealRect bounds{};
    std::vector<size_t> boundsFailed;
    for (size_t call = 1; call <= 5; ++call) {
        if (view->ViewGetBounds(nullptr, &bounds) == simhost::kInjectedCallFailure)
            boundsFailed.push_back(call);
    }

    ASSERT_EQ(zoomFailed.size(), 9999u);
    EXPECT_EQ(zoomFailed.front(), 2u);
    EXPECT_EQ(zoomFailed.back(), 10000u);
    EXPECT_EQ(boundsFailed, std::vector<size_t>{3});
}

} // namespace
} // namespace simhost_self
