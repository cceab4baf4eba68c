#include "tests/robustness/fault_sweep.h"

namespace robustness {

SweepTally SweepUntilNoneFires(const std::function<bool(uint64_t n)>& runOnce, uint64_t limit) {
    SweepTally tally;
    for (uint64_t n = 1; n <= limit; ++n) {
        ++tally.runs;
        if (!runOnce(n))
            return tally;
        ++tally.faultsFired;
    }
    tally.reachedLimit = true;
    return tally;
}

} // namespace robustness
