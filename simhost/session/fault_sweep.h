// Every host call of a run failed in turn: run 1 fails the first call, run 2 the second, and so
// on, until a run in which the planned failure never fired shows that every call has had its
// turn.
#pragma once

#include <cstdint>
#include <functional>

namespace simhost {

struct SweepTally {
    uint64_t runs = 0;        // including the last, in which nothing fired
    uint64_t faultsFired = 0; // runs in which the planned failure happened
    bool reachedLimit = false;
};

// runOnce(n) runs a whole session with host call n planned to fail and answers whether the
// failure fired. Starts at first (a sweep resumed after a crash starts past the crash).
SweepTally SweepEveryHostCall(const std::function<bool(uint64_t n)>& runOnce, uint64_t first = 1,
                              uint64_t limit = 100'000);

} // namespace simhost
