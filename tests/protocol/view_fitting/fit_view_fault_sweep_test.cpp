// One fit-view with each of its host calls failed in turn, once with the outputs left unwritten
// and once written: the command still answers 0 and gives back every art list it was handed.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/protocol/view_fitting/fit_session.h"

namespace viewfit_testing {
namespace {

class FitViewFaultSweep : public FitSession, public testing::WithParamInterface<simhost::Outputs> {
protected:
    // Exercises every call site: a plain path, a group holding a clipping group, and groups
    // measured whole and walked.
    void BuildDocument() {
        simhost::Document& d = host.document();
        d.Select(d.AddPath("path", {0, 100, 200, 0}));
        simhost::Art& group = d.AddGroup("group");
        d.AddPath("member", {300, 400, 400, 300}, &group);
        simhost::Art& clip = d.AddClipGroup("clip", &group);
        d.AddClipPath("clipPath", {500, 600, 600, 500}, clip);
        d.AddPath("hidden", {-1000, 1000, 1000, -1000}, &clip);
        simhost::Art& whole = d.AddGroup("whole", &group);
        d.AddPath("wholeMember", {-50, -20, -20, -50}, &whole);
        d.Select(group);
    }

    // A release that fails without doing its work leaves the list with the host, though the
    // module asked as it must; take that one back so that only lists never given back remain.
    void TakeBackWhatAFailedReleaseKept() {
        if (GetParam() != simhost::Outputs::NotWritten)
            return;
        for (const simhost::CallRecord& call : host.log().CallsOf("MemoryReleaseHandle")) {
            if (!call.injected)
                continue;
            void* kept = reinterpret_cast<void*>(std::strtoull(call.arguments.c_str(), nullptr, 0));
            EXPECT_TRUE(host.ReleaseArtList(kept))
                << "released something never handed out: " << call.arguments;
        }
    }
};

TEST_P(FitViewFaultSweep, EveryCallFailedInTurn) {
    BuildDocument();
    ResetView();
    ASSERT_EQ(ChooseFit(), 0);
    const uint64_t callsOfOneFit =
        host.log().totalCalls() - host.log().calls().front().sequence + 1;

    uint64_t failed = 0;
    for (uint64_t n = 1;; ++n) {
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
        if (!host.faults().fired())
            break;
        ++failed;
    }
    host.faults().Clear();
    // Every call of the undisturbed run had its turn.
    EXPECT_EQ(failed, callsOfOneFit);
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
