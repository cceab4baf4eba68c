// The basic session as a person or a script runs it (`simhost session`, the protocol tests'
// sweep), and the summary printed of a session: its messages, the host's records and what the
// judge (session_judge.h) found.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "simhost/session/session_judge.h"
#include "simhost/session/session_runner.h"

namespace simhost {

struct SessionOutcome {
    std::vector<StepRecord> steps;
    SessionVerdict verdict;
};

// Start-up, the application-started notification, a menu update and shut-down, against the
// module the host holds; every message is sent whatever start-up answered. Judged by the rules
// given; hooks are told of each message as it is answered.
SessionOutcome RunBasicSession(SimHost& host, const JudgeOptions& rules,
                               const SessionHooks& hooks = {});

// "  Startup -> 0": one message under the heading "Messages:".
std::string MessageLine(const StepRecord& step);
void PrintMessages(const std::vector<StepRecord>& steps, std::ostream& out);

// Calls per operation, suite acquisitions and releases, and the violations and the balance as
// the judge found them.
void PrintHostRecords(const SimHost& host, const SessionVerdict& verdict, std::ostream& out);

// "Judged: every rule kept", or "Judged: rules broken" and each problem.
void PrintJudged(const std::vector<std::string>& problems, std::ostream& out);

} // namespace simhost
