// The basic session and its summary.
#include "simhost/session/basic_session.h"

namespace simhost {

SessionOutcome RunBasicSession(SimHost& host, const JudgeOptions& rules,
                               const SessionHooks& hooks) {
    using Kind = PlannedStep::Kind;
    SessionPlan plan{{PlannedStep::Of(Kind::Startup), PlannedStep::Of(Kind::ApplicationStarted),
                      PlannedStep::Of(Kind::UpdateFirst), PlannedStep::Of(Kind::Shutdown)}};
    plan.stopWhenStartupFails = false;
    SessionOutcome outcome;
    outcome.steps = RunSession(host, plan, hooks);
    outcome.verdict = JudgeSessionByRule(host, outcome.steps, rules);
    return outcome;
}

std::string MessageLine(const StepRecord& step) {
    return "  " + step.what + " -> " + FormatResult(step.result) +
           (step.threw ? " (an exception left PluginMain)" : "");
}

void PrintMessages(const std::vector<StepRecord>& steps, std::ostream& out) {
    out << "Messages:\n";
    for (const StepRecord& step : steps)
        out << MessageLine(step) << "\n";
}

void PrintHostRecords(const SimHost& host, const SessionVerdict& verdict, std::ostream& out) {
    out << "Calls per operation:\n";
    for (const auto& [operation, count] : host.log().callsPerOperation())
        out << "  " << operation << ": " << count << "\n";
    size_t granted = 0;
    size_t refused = 0;
    for (const SuiteEvent& event : host.suiteAcquisitions())
        (event.result == 0 ? granted : refused) += 1;
    out << "Suites: " << granted << " acquisitions granted, " << refused << " refused, "
        << host.suiteReleases().size() << " releases\n";
    const std::vector<std::string> violations = verdict.Of(SessionRule::Violation);
    out << "Violations: " << violations.size() << "\n";
    for (const std::string& violation : violations)
        out << "  " << violation << "\n";
    const std::vector<std::string> balance = verdict.Of(SessionRule::Balance);
    out << "Balance: " << (balance.empty() ? "ok" : "broken") << "\n";
    for (const std::string& problem : balance)
        out << "  " << problem << "\n";
}

void PrintJudged(const std::vector<std::string>& problems, std::ostream& out) {
    out << "Judged: " << (problems.empty() ? "every rule kept" : "rules broken") << "\n";
    for (const std::string& problem : problems)
        out << "  " << problem << "\n";
}

} // namespace simhost
