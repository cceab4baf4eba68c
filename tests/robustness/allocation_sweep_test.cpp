// Every allocation the module makes in a whole session failed in turn, the module linked into
// this program and entered through the host-call fence, so that only its own allocations are
// counted and failed. Each run must keep the rules of session_script.h.
#include <array>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "simhost/session/fault_sweep.h"
#include "tests/protocol/support/fault_sweep_document.h"
#include "tests/robustness/allocation_hook.h"
#include "tests/robustness/host_call_fence.h"
#include "tests/robustness/session_script.h"

namespace robustness {
namespace {

constexpr Result kOutOfMemory = FourCharCode("!MEM");
constexpr Result kCantHandle = FourCharCode("CANT");
constexpr size_t kSteps = 8;

const simhost::PlannedFailure kAllocationFailure{simhost::PlannedFailure::Kind::Allocation};

class InProcessSession : public testing::Test {
protected:
    void SetUp() override {
        host.UseInProcessModule(FencedPluginMain);
        host.log().SetEnabled(false);
        protocol::BuildFaultSweepDocument(host.document());
    }
    void TearDown() override { allocation::Disarm(); }

    Handle Item(const char* key) {
        const simhost::MenuItem* item = host.menus().FindItem(key);
        return item != nullptr ? item->handle() : nullptr;
    }

    simhost::SimHost host;
};

TEST(AllocationSweep, EveryModuleAllocationOfAWholeSessionFailedInTurn) {
    std::array<uint64_t, kSteps> firedPerStep{};
    // The host-call sweep loop serves allocations as well: run k fails the k-th allocation.
    const simhost::SweepTally tally = simhost::SweepEveryHostCall([&](uint64_t k) {
        simhost::SimHost host;
        host.UseInProcessModule(FencedPluginMain);
        host.log().SetEnabled(false);
        protocol::BuildFaultSweepDocument(host.document());
        size_t failedStep = kSteps;
        allocation::Arm(k);
        const std::vector<simhost::StepRecord> steps = RunWholeSession(host, [&](Step step) {
            // The failed allocation is in the last step that began before it was reached.
            if (allocation::Seen() < k)
                failedStep = static_cast<size_t>(step);
        });
        allocation::Disarm();
        if (!allocation::Fired())
            return false;
        ++firedPerStep.at(failedStep);
        for (const std::string& problem :
             simhost::JudgeSession(host, steps, ModuleRules(host, kAllocationFailure)))
            ADD_FAILURE() << "allocation " << k << " (during "
                          << StepName(static_cast<Step>(failedStep)) << "): " << problem;
        return true;
    });

    EXPECT_FALSE(tally.reachedLimit);
    // Start-up makes the instance and the suite holder, the fit its lists, reload a holder.
    for (Step step : {Step::Startup, Step::Fit, Step::Reload})
        EXPECT_GT(firedPerStep[static_cast<size_t>(step)], 0u)
            << "no allocation failed during " << StepName(step);
    std::printf("allocation sweep: %llu allocations failed in %llu runs\n",
                static_cast<unsigned long long>(tally.faultsFired),
                static_cast<unsigned long long>(tally.runs));
    RecordProperty("faultsFired", std::to_string(tally.faultsFired));
}

TEST_F(InProcessSession, AStartWhoseInstanceCannotBeMadeAnswersOutOfMemory) {
    allocation::Arm(1); // the instance is the first thing the module makes
    EXPECT_EQ(host.Startup(), kOutOfMemory);
    EXPECT_TRUE(allocation::Fired());
    EXPECT_EQ(host.instanceSlot(), nullptr);
    allocation::Disarm();
    EXPECT_EQ(host.Shutdown(), 0);
    EXPECT_TRUE(host.lastBalance().ok);
}

TEST_F(InProcessSession, AFitWhoseListsCannotGrowAnswersCantAndGivesEveryArtListBack) {
    ASSERT_EQ(host.Startup(), 0);
    // Every allocation of the fit in turn: the rectangle list and the walk of the groups.
    allocation::Arm(0);
    ASSERT_EQ(host.MenuGo(Item("Snugview")), 0);
    const uint64_t allocationsOfOneFit = allocation::Disarm();
    ASSERT_GT(allocationsOfOneFit, 0u);
    for (uint64_t k = 1; k <= allocationsOfOneFit; ++k) {
        host.view().centersSet.clear();
        host.view().zoomsRequested.clear();
        allocation::Arm(k);
        EXPECT_EQ(host.MenuGo(Item("Snugview")), kCantHandle) << "allocation " << k;
        allocation::Disarm();
        EXPECT_EQ(host.liveArtLists(), 0u) << "allocation " << k;
        EXPECT_TRUE(host.view().centersSet.empty()) << "allocation " << k;
        EXPECT_TRUE(host.view().zoomsRequested.empty()) << "allocation " << k;
    }
    EXPECT_EQ(host.Shutdown(), 0);
    EXPECT_TRUE(host.lastBalance().ok);
}

} // namespace
} // namespace robustness
