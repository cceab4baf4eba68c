// The sweep over every host call: it fails each call in turn from where it starts, stops at the
// first run in which the planned failure never fired (that run counted, as the proof that every
// call had its turn), and gives up after its limit of runs, saying so.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "simhost/session/fault_sweep.h"

namespace simhost_self {
namespace {

struct SweepCase {
    const char* label;
    uint64_t calls; // host calls a session makes: the failure of call n fires while n <= calls
    uint64_t first;
    uint64_t limit;
    std::vector<uint64_t> failed; // the calls planned to fail, in the order of the runs
    uint64_t faultsFired;
    bool reachedLimit;
};

TEST(FaultSweep, FailsEveryCallFromTheFirstOnUntilARunFiresNothingOrTheLimitIsReached) {
    const SweepCase cases[] = {
        {"every call, then the run that fires nothing", 3, 1, 100, {1, 2, 3, 4}, 3, false},
        {"resumed past a crash", 3, 3, 100, {3, 4}, 1, false},
        {"a session with no host call", 0, 1, 100, {1}, 0, false},
        {"stopped at the limit", 5, 2, 3, {2, 3, 4}, 3, true},
        {"the limit's last run is the one that fires nothing", 3, 1, 4, {1, 2, 3, 4}, 3, false},
    };
    for (const SweepCase& c : cases) {
        std::vector<uint64_t> failed;

        const simhost::SweepTally tally = simhost::SweepEveryHostCall(
            [&](uint64_t n) {
                failed.push_back(n);
                return n <= c.calls;
            },
            c.first, c.limit);

        EXPECT_EQ(failed, c.failed) << c.label;
        EXPECT_EQ(tally.runs, c.failed.size()) << c.label;
        EXPECT_EQ(tally.faultsFired, c.faultsFired) << c.label;
        EXPECT_EQ(tally.reachedLimit, c.reachedLimit) << c.label;
    }
}

} // namespace
} // namespace simhost_self
