// One fit-view with each of its host calls failed in turn, once with the outputs left unwritten
// and once written: the command still answers 0 and gives back every art list it was handed.
#include <cmath>
#include <cstdint>
#include <string>

#include "simhost/session/fault_sweep.h"
#include "tests/protocol/support/fault_sweep_document.h"
#include "tests/protocol/view_fitting/fit_session.h"

namespace viewfit_testing {
namespace {

class FitViewFaultSweep : public FitSession, public testing::WithParamInterface<simhost::Outputs> {
protected:
    // A release that fails without doing its work leaves the list with the host, though the
    // module asked as it must; take that one back so that only lists never given back remain.
    void TakeBackWhatAFailedReleaseKept() {
        if (GetParam() != simhost::Outputs::NotWritten)
            return;
        for (const simhost::CallRecord& call : host.log().CallsOf("MemoryReleaseHandle")) {
            if (!call.injected)
                continue;
            ASSERT_FALSE(call.passed.empty()) << call.arguments;
            void* kept = call.passed.front().handle;
            EXPECT_TRUE(host.ReleaseArtList(kept))
                << "released something never handed out: " << call.arguments;
        }
    }
};

TEST_P(FitViewFaultSweep, EveryCallFailedInTurn) {
    protocol::BuildFaultSweepDocument(host.document());
    ResetView();
    ASSERT_EQ(ChooseFit(), 0);
    const uint64_t callsOfOneFit =
        host.log().totalCalls() - host.log().calls().front().sequence + 1;

    // Run n fails the n-th call of the message; the run in which nothing fired is checked too.
    const simhost::SweepTally tally = simhost::SweepEveryHostCall([&](uint64_t n) {
        SCOPED_TRACE("failing call " + std::to_string(n) + " of the message");
        ResetView();
        host.faults().Clear();
        host.faults().FailSessionCall(host.log().totalCalls() + n, simhost::kInjectedSessionFault,
                                      GetParam());

        EXPECT_EQ(ChooseFit(), 0);
        TakeBackWhatAFailedReleaseKept();
        EXPECT_EQ(host.liveArtLists(), 0u);
        EXPECT_LE(host.view().centersSet.size(), 1u);
        EXPECT_LE(host.view().zoomsRequested.size(), 1u);
        // A zoom that was never read, or a view that was never measured, is no base for a new one.
        for (const double zoom : host.view().zoomsRequested)
            EXPECT_TRUE(std::isfinite(zoom) && zoom > 0.0) << zoom;
        return host.faults().fired();
    });
    host.faults().Clear();
    EXPECT_FALSE(tally.reachedLimit);
    // Every call of the undisturbed run had its turn.
    EXPECT_EQ(tally.faultsFired, callsOfOneFit);
}

INSTANTIATE_TEST_SUITE_P(Outputs, FitViewFaultSweep,
                         testing::Values(simhost::Outputs::NotWritten, simhost::Outputs::Written),
                         [](const testing::TestParamInfo<simhost::Outputs>& info) {
                             return std::string(info.param == simhost::Outputs::NotWritten
                                                    ? "OutputsNotWritten"
                                                    : "OutputsWritten");
                         });

} // namespace
} // namespace viewfit_testing
