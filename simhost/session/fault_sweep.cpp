// The sweep loop.
#include "simhost/session/fault_sweep.h"

namespace simhost {

SweepTally SweepEveryHostCall(const std::function<bool(uint64_t n)>& runOnce, uint64_t first,
                              uint64_t limit) {
    SweepTally tally;
    for (uint64_t n = first;; ++n) {
        if (n - first >= limit) {
            tally.reachedLimit = true;
            break;
        }
        ++tally.runs;
        if (!runOnce(n))
            break;
        ++tally.faultsFired;
    }
    return tally;
}

} // namespace simhost
