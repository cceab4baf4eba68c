// The checks that fail the host on purpose: every suite refused in turn, and every host call of
// a whole session failed in turn, with and without its outputs written.
#include "simhost/protocol_checks/check_support.h"
#include "simhost/protocol_checks/protocol_checks.h"
#include "simhost/session/fault_sweep.h"

namespace simhost {

namespace {

// A check per suite, so that a report names the suite whose refusal broke the module.
ValidatorCheck RefusedSuiteCheck(const GrantedSuite& suite) {
    const std::string name = suite.name;
    auto run = [name](const CheckOptions& options, const SweepProgress&) {
        CheckFindings findings;
        SimHost host;
        if (!LoadForCheck(host, options, findings))
            return findings;
        host.log().SetEnabled(false);
        host.faults().RefuseSuite(name);
        const std::vector<StepRecord> steps =
            RunValidationSession(host, ValidationDocuments(options.seed));
        AddProblems(findings, JudgeSession(host, steps));
        findings.faultsFired = host.faults().firedFaults().size();
        // A refusal that never happened tested nothing.
        if (findings.faultsFired == 0)
            findings.skippedBecause = "the module never asked for \"" + name + "\"";
        else
            findings.notes.push_back("start-up answered " + FormatResult(steps.front().result));
        return findings;
    };
    return {"refuse-suite/" + name, "\"" + name + "\" refused whenever it is asked for", false, run,
            "the module never asks for the suite"};
}

CheckFindings SweepSession(const CheckOptions& options, const SweepProgress& progress,
                           Outputs outputs) {
    CheckFindings findings;
    size_t runsWithProblems = 0;
    auto runOnce = [&](uint64_t n) {
        if (progress)
            progress(n);
        SimHost host;
        if (!LoadForCheck(host, options, findings))
            return false;
        host.log().SetEnabled(false);
        host.faults().FailSessionCall(n, kInjectedSessionFault, outputs);
        const std::vector<StepRecord> steps =
            RunValidationSession(host, ValidationDocuments(options.seed));
        const std::vector<std::string> problems = JudgeSession(host, steps);
        const bool fired = host.faults().fired();
        if (!problems.empty() && findings.firstFailingCall == 0)
            findings.firstFailingCall = n;
        if (!problems.empty() && ++runsWithProblems <= kProblemRunsShown) {
            const std::string failed =
                fired ? host.faults().firedFaults().front().operation : "nothing";
            findings.problems.push_back("host call " + std::to_string(n) + " (" + failed +
                                        ") failed: " + SummariseRun(problems));
        }
        return fired;
    };
    const SweepTally tally = SweepEveryHostCall(runOnce, options.from);
    findings.faultsFired = tally.faultsFired;
    if (runsWithProblems > kProblemRunsShown)
        findings.problems.push_back("... and " +
                                    std::to_string(runsWithProblems - kProblemRunsShown) +
                                    " more runs with problems");
    if (tally.reachedLimit)
        findings.problems.push_back("the session never ran out of host calls to fail");
    findings.notes.push_back(std::to_string(tally.runs) + " runs from host call " +
                             std::to_string(options.from) + ", " +
                             std::to_string(tally.faultsFired) + " faults fired");
    if (tally.faultsFired == 0)
        findings.skippedBecause = NoFaultFiredReason(options.from);
    return findings;
}

} // namespace

void AddRefusedSuiteChecks(std::vector<ValidatorCheck>& checks) {
    for (const GrantedSuite& suite : kGrantedSuites)
        checks.push_back(RefusedSuiteCheck(suite));
}

void AddFaultSweepChecks(std::vector<ValidatorCheck>& checks) {
    checks.push_back({"fault-sweep/outputs-not-written",
                      "every host call of a whole session fails in turn, writing nothing", true,
                      [](const CheckOptions& options, const SweepProgress& progress) {
                          return SweepSession(options, progress, Outputs::NotWritten);
                      },
                      kSweepSkippedWhen});
    checks.push_back({"fault-sweep/outputs-written",
                      "every host call of a whole session fails in turn after doing its work", true,
                      [](const CheckOptions& options, const SweepProgress& progress) {
                          return SweepSession(options, progress, Outputs::Written);
                      },
                      kSweepSkippedWhen});
}

} // namespace simhost
