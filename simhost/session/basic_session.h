// The basic session as a person or a script runs it (`simhost session`, the protocol tests'
// sweep), and the summary printed afterwards.
#pragma once

#include <ostream>
#include <vector>

#include "simhost/session/session_runner.h"

namespace simhost {

struct SessionOutcome {
    std::vector<StepRecord> steps;
    BalanceReport balance;
    bool clean() const; // no violation recorded and the balance holds (set by RunBasicSession)
    bool noViolations = true;
};

// Start-up, the application-started notification, a menu update and shut-down, against the
// module the host holds; every message is sent whatever start-up answered.
SessionOutcome RunBasicSession(SimHost& host);

// Calls per operation, suite acquisitions and releases, violations and the balance.
void PrintSummary(const SimHost& host, const SessionOutcome& outcome, std::ostream& out);

} // namespace simhost
