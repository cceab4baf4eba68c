// The rules every session keeps, judged from its messages and the host's records.
#include "simhost/session/session_judge.h"

#include <algorithm>

namespace simhost {

namespace {

using Problems = std::vector<SessionFinding>;

bool Allowed(const std::vector<Result>& answers, Result result) {
    return std::find(answers.begin(), answers.end(), result) != answers.end();
}

// What each message answered, and what the slot held after it: a module that did not start
// keeps nothing in the slot and answers 0 until the next start-up.
void JudgeSteps(const std::vector<StepRecord>& steps, const JudgeOptions& options,
                Problems& problems) {
    bool started = true;
    for (const StepRecord& step : steps) {
        if (!step.sent)
            continue;
        if (step.threw)
            problems.push_back(
                {SessionRule::Exception, step.what + ": an exception left PluginMain"});
        const bool startup = step.what == "Startup";
        if (!started && !startup && step.result != 0)
            problems.push_back({SessionRule::Answer, step.what + " answered " +
                                                         FormatResult(step.result) +
                                                         " though the module had not started"});
        else if ((started || startup) && options.answers &&
                 !Allowed(options.answers(step, options.failure), step.result))
            problems.push_back(
                {SessionRule::Answer, step.what + " answered " + FormatResult(step.result)});
        if (startup && step.result != 0 && options.startupMustSucceed)
            problems.push_back({SessionRule::Startup,
                                "Startup answered " + FormatResult(step.result) +
                                    ": the module did not start, and the host gives up on it"});
        if (startup)
            started = step.result == 0;
        if (!started && !step.slotEmpty)
            problems.push_back(
                {SessionRule::InstanceSlot,
                 step.what + ": the instance slot still holds an object after a failed start-up"});
        if (step.what == "Shutdown" && !step.slotEmpty)
            problems.push_back({SessionRule::InstanceSlot,
                                "the instance slot still holds an object after shut-down"});
    }
}

// The module passes on the host's failures and has none of its own to give; one allocation
// failed on purpose explains one failure with no failed host call behind it.
void JudgeFailuresWithoutCause(const SimHost& host, const PlannedFailure& failure,
                               Problems& problems) {
    bool allocationLeftToExplain = failure.kind == PlannedFailure::Kind::Allocation;
    for (const MessageRecord& message : host.log().messages()) {
        if (!FailedWithoutCause(message))
            continue;
        if (allocationLeftToExplain) {
            allocationLeftToExplain = false;
            continue;
        }
        problems.push_back(
            {SessionRule::FailureWithoutCause, message.caller + " / " + message.selector +
                                                   " answered " + FormatResult(message.result) +
                                                   " though no host call it made failed"});
    }
}

} // namespace

std::vector<std::string> SessionVerdict::Of(SessionRule rule) const {
    std::vector<std::string> texts;
    for (const SessionFinding& finding : findings) {
        if (finding.rule == rule)
            texts.push_back(finding.text);
    }
    return texts;
}

std::vector<std::string> SessionVerdict::Problems() const {
    std::vector<std::string> problems;
    for (const SessionFinding& finding : findings) {
        const char* prefix = finding.rule == SessionRule::Violation ? "violation: "
                             : finding.rule == SessionRule::Balance ? "at the end: "
                                                                    : "";
        problems.push_back(prefix + finding.text);
    }
    return problems;
}

SessionVerdict JudgeSessionByRule(const SimHost& host, const std::vector<StepRecord>& steps,
                                  const JudgeOptions& options) {
    SessionVerdict verdict;
    Problems& problems = verdict.findings;
    JudgeSteps(steps, options, problems);
    for (const std::string& violation : host.violations())
        problems.push_back({SessionRule::Violation, violation});
    for (const std::string& problem : JudgeBalance(host, options.balance).problems)
        problems.push_back({SessionRule::Balance, problem});
    JudgeFailuresWithoutCause(host, options.failure, problems);
    return verdict;
}

std::vector<std::string> JudgeSession(const SimHost& host, const std::vector<StepRecord>& steps,
                                      const JudgeOptions& options) {
    return JudgeSessionByRule(host, steps, options).Problems();
}

} // namespace simhost
