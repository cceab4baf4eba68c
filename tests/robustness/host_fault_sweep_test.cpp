// Every host call of a whole session failed in turn, the loaded module driven as the host drives
// it: fault 1, 2, 3, ... until a run injects none; once with the failed call's outputs left
// unwritten and once written. Each run must keep the rules of session_script.h.
#include <array>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "simhost/session/fault_sweep.h"
#include "tests/protocol/support/fault_sweep_document.h"
#include "tests/robustness/session_script.h"

namespace robustness {
namespace {

constexpr size_t kSteps = 8;

// The step during which host call `sequence` was made, from the messages the host sent.
size_t StepOfCall(simhost::SimHost& host, uint64_t sequence) {
    const auto& messages = host.log().messages();
    size_t step = 0;
    for (size_t i = 0; i < messages.size(); ++i) {
        if (messages[i].firstCall <= sequence)
            step = i;
    }
    return step;
}

class HostFaultSweep : public testing::TestWithParam<simhost::Outputs> {};

TEST_P(HostFaultSweep, EveryCallOfAWholeSessionFailedInTurn) {
    const simhost::PlannedFailure failure{simhost::PlannedFailure::Kind::HostCall,
                                          simhost::kInjectedSessionFault, GetParam()};
    std::array<uint64_t, kSteps> firedPerStep{};
    const simhost::SweepTally tally = simhost::SweepEveryHostCall([&](uint64_t n) {
        simhost::SimHost host;
        if (!host.LoadModule(SNUGVIEW_MODULE_PATH)) {
            ADD_FAILURE() << host.module().error();
            return false;
        }
        host.log().SetEnabled(false);
        protocol::BuildFaultSweepDocument(host.document());
        host.faults().FailSessionCall(n, failure.hostCode, failure.outputs);
        const std::vector<simhost::StepRecord> steps = RunWholeSession(host);
        if (!host.faults().fired())
            return false;
        const simhost::FiredFault& fired = host.faults().firedFaults().front();
        const size_t step = StepOfCall(host, fired.sequence);
        ++firedPerStep.at(step);
        for (const std::string& problem :
             simhost::JudgeSession(host, steps, ModuleRules(host, failure)))
            ADD_FAILURE() << "fault " << n << " (" << fired.operation << " during "
                          << steps[step].what << "): " << problem;
        return true;
    });

    EXPECT_FALSE(tally.reachedLimit);
    // Each step of the session makes host calls, so each must have had calls failed.
    for (size_t step = 0; step < kSteps; ++step)
        EXPECT_GT(firedPerStep[step], 0u) << "no fault fired during step " << step;
    std::printf("host fault sweep: %llu faults fired in %llu runs\n",
                static_cast<unsigned long long>(tally.faultsFired),
                static_cast<unsigned long long>(tally.runs));
    RecordProperty("faultsFired", std::to_string(tally.faultsFired));
}

INSTANTIATE_TEST_SUITE_P(Outputs, HostFaultSweep,
                         testing::Values(simhost::Outputs::NotWritten, simhost::Outputs::Written),
                         [](const testing::TestParamInfo<simhost::Outputs>& info) {
                             return info.param == simhost::Outputs::Written ? "Written"
                                                                            : "NotWritten";
                         });

std::vector<std::string> Judge(simhost::SimHost& host,
                               const std::vector<simhost::StepRecord>& steps,
                               const simhost::PlannedFailure& failure) {
    return simhost::JudgeSession(host, steps, ModuleRules(host, failure));
}

// The checks themselves must catch a broken run: a session without faults passes them, and
// the same session with a result, a slot or a leftover out of place does not.
TEST(SessionChecks, CatchWhatTheSweepsLookFor) {
    using simhost::PlannedFailure;
    // Start-up answers the host's code exactly when a call that ends it failed (the second
    // notifier's registration), and 0 when another of its calls failed (a menu item's).
    struct StartupFault {
        const char* operation;
        uint64_t call;
        bool stopsStartup;
    };
    const PlannedFailure planned{PlannedFailure::Kind::HostCall, simhost::kInjectedSessionFault};
    for (const StartupFault& fault :
         {StartupFault{"NotifierAdd", 2, true}, StartupFault{"MenuAddItem", 1, false}}) {
        SCOPED_TRACE(fault.operation);
        simhost::SimHost faulted;
        ASSERT_TRUE(faulted.LoadModule(SNUGVIEW_MODULE_PATH)) << faulted.module().error();
        protocol::BuildFaultSweepDocument(faulted.document());
        faulted.faults().FailCall(fault.operation, fault.call, simhost::kInjectedSessionFault);
        std::vector<simhost::StepRecord> run = RunWholeSession(faulted);
        EXPECT_EQ(Judge(faulted, run, planned), std::vector<std::string>{});
        run[0].result = fault.stopsStartup ? 0 : simhost::kInjectedSessionFault;
        EXPECT_FALSE(Judge(faulted, run, planned).empty());
    }

    simhost::SimHost host;
    ASSERT_TRUE(host.LoadModule(SNUGVIEW_MODULE_PATH)) << host.module().error();
    protocol::BuildFaultSweepDocument(host.document());
    std::vector<simhost::StepRecord> steps = RunWholeSession(host);
    const PlannedFailure none;
    EXPECT_EQ(Judge(host, steps, none), std::vector<std::string>{});

    std::vector<simhost::StepRecord> wrongCode = steps;
    wrongCode[3].result = simhost::kInjectedSessionFault; // the fit answers 0 whatever fails
    EXPECT_EQ(
        Judge(host, wrongCode, {PlannedFailure::Kind::HostCall, simhost::kInjectedSessionFault})
            .size(),
        1u);

    std::vector<simhost::StepRecord> thrown = steps;
    thrown[2].threw = true;
    EXPECT_EQ(Judge(host, thrown, none).size(), 1u);

    std::vector<simhost::StepRecord> keptAfterFailedStart = steps;
    keptAfterFailedStart[0].result = FourCharCode("!MEM");
    keptAfterFailedStart[0].slotEmpty = false;
    EXPECT_GE(Judge(host, keptAfterFailedStart, {PlannedFailure::Kind::Allocation}).size(),
              2u); // the slot is checked after the failed start and at every later step

    simhost::Art* member = host.document().Find("member");
    ASSERT_NE(member, nullptr);
    const std::vector<simhost::Art*> leaked{member};
    host.NewArtList(leaked); // a list nobody gives back
    EXPECT_EQ(Judge(host, steps, none).size(), 1u);
}

} // namespace
} // namespace robustness
