// The persistent fault sweep: for every host call of a whole session in turn, that call and
// every later call of the same operation fail. A one-shot failure lets a module that retries,
// or loops on an output the failed call left as it was, get away with it; a failure that lasts
// shows it, often as a message that never ends, which the per-message time limit catches.
#include <map>

#include "simhost/protocol_checks/check_support.h"
#include "simhost/protocol_checks/protocol_checks.h"
#include "simhost/session/fault_sweep.h"

namespace simhost {

namespace {

// The n-th host call of a clean session: its operation and which call of that operation it is.
struct CallTurn {
    std::string operation;
    uint64_t k;
};

// The host calls of one clean whole session, in order; empty when the module cannot be loaded.
std::vector<CallTurn> CallsOfACleanSession(const CheckOptions& options, CheckFindings& findings) {
    SimHost host;
    if (!LoadForCheck(host, options, findings))
        return {};
    RunValidationSession(host, ValidationDocuments(options.seed));
    std::vector<CallTurn> turns;
    std::map<std::string, uint64_t> seen;
    for (const CallRecord& call : host.log().calls())
        turns.push_back({call.operation, ++seen[call.operation]});
    return turns;
}

CheckFindings PersistentSweep(const CheckOptions& options, const SweepProgress& progress) {
    CheckFindings findings;
    const std::vector<CallTurn> turns = CallsOfACleanSession(options, findings);
    if (!findings.problems.empty())
        return findings;
    size_t runsWithProblems = 0;
    auto runOnce = [&](uint64_t n) {
        if (n > turns.size())
            return false;
        if (progress)
            progress(n);
        const CallTurn& turn = turns[n - 1];
        SimHost host;
        if (!LoadForCheck(host, options, findings))
            return false;
        host.log().SetEnabled(false);
        host.faults().FailCallsFrom(turn.operation, turn.k, kInjectedCallFailure,
                                    Outputs::NotWritten);
        const std::vector<StepRecord> steps =
            RunValidationSession(host, ValidationDocuments(options.seed));
        const std::vector<std::string> problems = JudgeSession(host, steps);
        if (!problems.empty() && ++runsWithProblems <= kProblemRunsShown)
            findings.problems.push_back("host call " + std::to_string(n) + " (" + turn.operation +
                                        ", its call " + std::to_string(turn.k) +
                                        ") and every later " + turn.operation +
                                        " failed: " + SummariseRun(problems));
        return host.faults().fired();
    };
    const SweepTally tally = SweepEveryHostCall(runOnce, options.from);
    findings.faultsFired = tally.faultsFired;
    if (runsWithProblems > kProblemRunsShown)
        findings.problems.push_back("... and " +
                                    std::to_string(runsWithProblems - kProblemRunsShown) +
                                    " more runs with problems");
    findings.notes.push_back(std::to_string(tally.runs) + " runs from host call " +
                             std::to_string(options.from) + " of " + std::to_string(turns.size()) +
                             ", " + std::to_string(tally.faultsFired) + " faults fired");
    // A sweep in which nothing failed judged nothing, as for the one-shot sweeps.
    if (tally.faultsFired == 0)
        findings.skippedBecause = NoFaultFiredReason(options.from);
    return findings;
}

} // namespace

void AddPersistentSweepCheck(std::vector<ValidatorCheck>& checks) {
    checks.push_back({"fault-sweep/persistent",
                      "for every host call of a whole session in turn, it and every later call "
                      "of its operation fail, writing nothing",
                      true, PersistentSweep, kSweepSkippedWhen});
}

} // namespace simhost
