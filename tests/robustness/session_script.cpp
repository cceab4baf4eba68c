// The whole-session script on the simulated host's session runner, and what this module may
// answer to each of its steps.
#include "tests/robustness/session_script.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace robustness {
namespace {

constexpr Result kOutOfMemory = FourCharCode("!MEM");
constexpr Result kCantHandle = FourCharCode("CANT");

struct StepRule {
    Step step;
    // The step's own host calls can fail in a way the step reports with the host's code.
    bool reportsHostCode;
    // The step may have to make an object it cannot do without ('!MEM').
    bool reportsOutOfMemory;
};

// The fit answers 0 whatever its host calls do; every other step may carry a host code back
// (start-up only for the calls below).
constexpr StepRule kRules[] = {
    {Step::Startup, true, true},     {Step::ApplicationStarted, true, false},
    {Step::MenuUpdate, true, false}, {Step::Fit, false, false},
    {Step::About, true, false},      {Step::Unload, true, false},
    {Step::Reload, true, true},      {Step::Shutdown, true, false},
};

const StepRule& RuleOf(Step step) {
    return *std::find_if(std::begin(kRules), std::end(kRules),
                         [step](const StepRule& rule) { return rule.step == step; });
}

// The host calls whose failure ends start-up with the host's code. When any other call made
// during start-up fails (adding the menus, taking the access lock), start-up still answers 0.
constexpr std::string_view kCallsThatStopStartup[] = {"SuiteAcquire", "PluginsSetName",
                                                      "NotifierAdd"};

// The operation of the failed host call when it was made during start-up, the first message.
std::optional<std::string> FailedDuringStartup(simhost::SimHost& host) {
    if (!host.faults().fired())
        return std::nullopt;
    const simhost::FiredFault& fired = host.faults().firedFaults().front();
    const std::vector<simhost::MessageRecord>& messages = host.log().messages();
    if (messages.size() > 1 && fired.sequence >= messages[1].firstCall)
        return std::nullopt;
    return fired.operation;
}

using simhost::PlannedFailure;

std::vector<Result> AllowedResults(Step step, const PlannedFailure& failure,
                                   const std::optional<std::string>& failedDuringStartup) {
    const StepRule& rule = RuleOf(step);
    if (failure.kind == PlannedFailure::Kind::HostCall && step == Step::Startup) {
        // Start-up's answer follows from which of its own calls failed: exactly one answer.
        const bool stops =
            failedDuringStartup &&
            std::find(std::begin(kCallsThatStopStartup), std::end(kCallsThatStopStartup),
                      *failedDuringStartup) != std::end(kCallsThatStopStartup);
        return {stops ? failure.hostCode : 0};
    }
    std::vector<Result> allowed{0};
    if (failure.kind == PlannedFailure::Kind::HostCall && rule.reportsHostCode)
        allowed.push_back(failure.hostCode);
    if (failure.kind == PlannedFailure::Kind::Allocation) {
        // Any step's allocation can fail inside a guarded operation; the guard answers 'CANT'.
        allowed.push_back(kCantHandle);
        if (rule.reportsOutOfMemory)
            allowed.push_back(kOutOfMemory);
    }
    return allowed;
}

} // namespace

const char* StepName(Step step) {
    switch (step) {
    case Step::Startup:
        return "Startup";
    case Step::ApplicationStarted:
        return "ApplicationStarted";
    case Step::MenuUpdate:
        return "MenuUpdate";
    case Step::Fit:
        return "Fit";
    case Step::About:
        return "About";
    case Step::Unload:
        return "Unload";
    case Step::Reload:
        return "Reload";
    case Step::Shutdown:
        return "Shutdown";
    }
    return "?";
}

Step StepOf(const simhost::StepRecord& record) {
    return static_cast<Step>(record.planIndex);
}

std::vector<simhost::StepRecord> RunWholeSession(simhost::SimHost& host,
                                                 const std::function<void(Step)>& beforeStep) {
    using Kind = simhost::PlannedStep::Kind;
    using simhost::PlannedStep;
    // In the order of Step; every message is sent, whatever start-up answered.
    simhost::SessionPlan plan{
        {PlannedStep::Of(Kind::Startup), PlannedStep::Of(Kind::ApplicationStarted),
         PlannedStep::Of(Kind::UpdateFirst), PlannedStep::Of(Kind::ChooseKey, "Snugview"),
         PlannedStep::Of(Kind::ChooseKey, "Snugview.."), PlannedStep::Of(Kind::Unload),
         PlannedStep::Of(Kind::Reload), PlannedStep::Of(Kind::Shutdown)}};
    plan.stopWhenStartupFails = false;
    simhost::SessionHooks hooks;
    if (beforeStep)
        hooks.beforeStep = [&](size_t index) { beforeStep(static_cast<Step>(index)); };
    return simhost::RunSession(host, plan, hooks);
}

simhost::JudgeOptions ModuleRules(simhost::SimHost& host, const PlannedFailure& failure) {
    simhost::JudgeOptions rules;
    // The module's release order is known here, so the balance is judged in the strict form.
    rules.balance = simhost::BalanceRule::KnownModule;
    rules.failure = failure;
    rules.answers = [failedDuringStartup = FailedDuringStartup(host)](
                        const simhost::StepRecord& step, const PlannedFailure& planned) {
        return AllowedResults(StepOf(step), planned, failedDuringStartup);
    };
    return rules;
}

} // namespace robustness
