// Whole sessions as a person or a script runs them, and the summary printed afterwards.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "simhost/engine/simulated_host.h"

namespace simhost {

struct SessionStep {
    std::string what; // "Startup", "ApplicationStarted", ...
    Result result;
};

struct SessionOutcome {
    std::vector<SessionStep> steps;
    BalanceReport balance;
    bool clean() const; // no violation recorded and the balance holds (set by RunBasicSession)
    bool noViolations = true;
};

// Start-up, the application-started notification, a menu update and shut-down, against the
// module the host holds.
SessionOutcome RunBasicSession(SimHost& host);

// Calls per operation, suite acquisitions and releases, violations and the balance.
void PrintSummary(const SimHost& host, const SessionOutcome& outcome, std::ostream& out);

} // namespace simhost
