// Every host call of a run failed in turn: run 1 fails the first call, run 2 the second, and so
// on, until a run in which the planned failure never fired shows that every call has had its
// turn. Also what a failed call leaves with the host through no fault of the module, so that the
// balance after such a run blames the module only for what is its own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "simhost/faults.h"

namespace simhost {

class SimHost;

struct SweepTally {
    uint64_t runs = 0;        // including the last, in which nothing fired
    uint64_t faultsFired = 0; // runs in which the planned failure happened
    bool reachedLimit = false;
};

// runOnce(n) runs a whole session with host call n planned to fail and answers whether the
// failure fired. Starts at first (a sweep resumed after a crash starts past the crash).
SweepTally SweepEveryHostCall(const std::function<bool(uint64_t n)>& runOnce, uint64_t first = 1,
                              uint64_t limit = 100'000);

// The balance at the end of a run, in words, with what the failed call made the host keep
// forgiven: a release that did none of its work keeps what it was to take back; an acquisition
// or creation that did its work yet answered a failure keeps what it made (a module rightly takes
// a failure as "nothing was handed out"); after a failed suite release a module may stop
// releasing, so one acquisition of every suite is forgiven.
// Without a fired fault this is the plain balance.
std::vector<std::string> BalanceProblemsAfterFault(const SimHost& host, Outputs outputs);

} // namespace simhost
