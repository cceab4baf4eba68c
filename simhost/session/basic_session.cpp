// The basic session and its summary.
#include "simhost/session/basic_session.h"

namespace simhost {

bool SessionOutcome::clean() const {
    return noViolations && balance.ok;
}

SessionOutcome RunBasicSession(SimHost& host) {
    using Kind = PlannedStep::Kind;
    SessionPlan plan{{PlannedStep::Of(Kind::Startup), PlannedStep::Of(Kind::ApplicationStarted),
                      PlannedStep::Of(Kind::UpdateFirst), PlannedStep::Of(Kind::Shutdown)}};
    plan.stopWhenStartupFails = false;
    SessionOutcome outcome;
    outcome.steps = RunSession(host, plan);
    outcome.balance = JudgeBalance(host);
    outcome.noViolations = host.violations().empty();
    return outcome;
}

void PrintSummary(const SimHost& host, const SessionOutcome& outcome, std::ostream& out) {
    out << "Messages:\n";
    for (const StepRecord& step : outcome.steps)
        out << "  " << step.what << " -> " << FormatResult(step.result) << "\n";
    out << "Calls per operation:\n";
    for (const auto& [operation, count] : host.log().callsPerOperation())
        out << "  " << operation << ": " << count << "\n";
    size_t granted = 0;
    size_t refused = 0;
    for (const SuiteEvent& event : host.suiteAcquisitions())
        (event.result == 0 ? granted : refused) += 1;
    out << "Suites: " << granted << " acquisitions granted, " << refused << " refused, "
        << host.suiteReleases().size() << " releases\n";
    out << "Violations: " << host.violations().size() << "\n";
    for (const std::string& violation : host.violations())
        out << "  " << violation << "\n";
    out << "Balance: " << (outcome.balance.ok ? "ok" : "broken") << "\n";
    for (const std::string& problem : outcome.balance.problems)
        out << "  " << problem << "\n";
}

} // namespace simhost
