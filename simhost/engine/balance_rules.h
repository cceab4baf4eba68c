// The rules of balance: what may be left with the host at the end of a session. What a failed
// host call itself made the host keep is not held against the module.
#pragma once

#include <string>
#include <vector>

#include "simhost/engine/faults.h"

namespace simhost {

class SimHost;

// The balance at the end of a run, in words, with what the failed call made the host keep
// forgiven: a release that did none of its work keeps what it was to take back; an acquisition
// or creation that did its work yet answered a failure keeps what it made (a module rightly takes
// a failure as "nothing was handed out"); after a failed suite release a module may stop
// releasing, so one acquisition of every suite is forgiven.
// Without a fired fault this is the plain balance.
std::vector<std::string> BalanceProblemsAfterFault(const SimHost& host, Outputs outputs);

} // namespace simhost
