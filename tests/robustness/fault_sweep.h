// The sweep loop: run 1 fails the first planned point, run 2 the second, and so on, until a run
// in which no failure fired shows that every point has had its turn.
#pragma once

#include <cstdint>
#include <functional>

namespace robustness {

struct SweepTally {
    uint64_t runs = 0;        // including the last run, in which nothing fired
    uint64_t faultsFired = 0; // runs in which the planned failure happened
    bool reachedLimit = false;
};

// runOnce(n) runs a whole session with failure point n planned and answers whether it fired.
SweepTally SweepUntilNoneFires(const std::function<bool(uint64_t n)>& runOnce,
                               uint64_t limit = 100'000);

} // namespace robustness
