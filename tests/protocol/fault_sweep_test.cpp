// Every host call of a basic session failed in turn, one run per call: start-up, the
// application-started notification, a menu update and shut-down. Whatever fails, the module
// must keep every rule of a session (the judge's, for any module, with the failure planned), and
// a refused suite ends start-up with its code.
#include <gtest/gtest.h>

#include "simhost/session/basic_session.h"
#include "simhost/session/fault_sweep.h"
#include "support/module_host.h"

namespace protocol {
namespace {

struct SweepRun {
    uint64_t failedCall;
    std::string operation;
    std::vector<std::string> problems; // the judge's
    Result startup;
};

SweepRun RunWithFault(uint64_t n, simhost::Outputs outputs, bool* fired) {
    simhost::SimHost host;
    EXPECT_TRUE(host.LoadModule(ModulePath())) << host.module().error();
    host.log().SetEnabled(false);
    host.faults().FailSessionCall(n, simhost::kInjectedSessionFault, outputs);
    simhost::JudgeOptions rules;
    rules.failure = {simhost::PlannedFailure::Kind::HostCall, simhost::kInjectedSessionFault,
                     outputs};
    const simhost::SessionOutcome outcome = simhost::RunBasicSession(host, rules);
    *fired = host.faults().fired();
    SweepRun run{n, *fired ? host.faults().firedFaults()[0].operation : "",
                 outcome.verdict.Problems(), outcome.steps[0].result};
    return run;
}

class FaultSweep : public ::testing::TestWithParam<simhost::Outputs> {};

TEST_P(FaultSweep, EveryFailedCallLeavesTheProtocolIntact) {
    const simhost::SweepTally tally = simhost::SweepEveryHostCall(
        [&](uint64_t n) {
            bool fired = false;
            const SweepRun run = RunWithFault(n, GetParam(), &fired);
            if (fired) {
                SCOPED_TRACE("call " + std::to_string(n) + ": " + run.operation);
                EXPECT_TRUE(run.problems.empty()) << run.problems.front();
            }
            return fired;
        },
        1, 2000);
    EXPECT_FALSE(tally.reachedLimit);
    // At least the 93 acquisitions and 93 releases were each failed once.
    EXPECT_GT(tally.runs, 190u);
}

INSTANTIATE_TEST_SUITE_P(Outputs, FaultSweep,
                         ::testing::Values(simhost::Outputs::NotWritten, simhost::Outputs::Written),
                         [](const ::testing::TestParamInfo<simhost::Outputs>& info) {
                             return info.param == simhost::Outputs::Written ? "Written"
                                                                            : "NotWritten";
                         });

TEST(FaultSweepStartup, AFailedAcquisitionEndsStartupWithTheHostsCode) {
    for (uint64_t n : {1u, 4u, 50u, 93u}) {
        bool fired = false;
        const SweepRun run = RunWithFault(n, simhost::Outputs::NotWritten, &fired);
        ASSERT_TRUE(fired);
        EXPECT_EQ(run.operation, "SuiteAcquire");
        EXPECT_EQ(run.startup, simhost::kInjectedSessionFault) << "call " << n;
    }
}

} // namespace
} // namespace protocol
