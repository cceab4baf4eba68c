#include "tests/robustness/session_script.h"

#include <algorithm>
#include <exception>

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

// The fit answers 0 whatever its host calls do; every other step may carry a host code back.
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

std::vector<Result> AllowedResults(Step step, const PlannedFailure& failure) {
    std::vector<Result> allowed{0};
    const StepRule& rule = RuleOf(step);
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

Handle ItemOf(simhost::SimHost& host, const char* key) {
    const simhost::MenuItem* item = host.menus().FindItem(key);
    return item != nullptr ? item->handle() : nullptr;
}

template <class Send>
StepOutcome Run(simhost::SimHost& host, const std::function<void(Step)>& beforeStep, Step step,
                Send&& send) {
    if (beforeStep)
        beforeStep(step);
    StepOutcome outcome{step};
    try {
        outcome.result = send();
    } catch (...) {
        outcome.threw = true;
    }
    outcome.slotEmpty = host.instanceSlot() == nullptr;
    return outcome;
}

// What the host itself keeps when a call fails against its word: a release that did none of
// its work keeps what it was to take back, and a creation that did its work yet answered a
// failure keeps what it made (the module rightly takes a failure as "nothing was handed out").
// A failed suite release also ends the module's release run, so every suite after it in the
// module's order stays acquired, as the suite holder's rules say.
struct KeptByHost {
    std::vector<uint32_t> suites = std::vector<uint32_t>(simhost::kGrantedSuiteCount, 0);
    uint32_t strings = 0;
    uint32_t artLists = 0;
    uint32_t contexts = 0;
};

KeptByHost WhatTheHostKept(simhost::SimHost& host, const PlannedFailure& failure) {
    KeptByHost kept;
    if (failure.kind != PlannedFailure::Kind::HostCall || !host.faults().fired())
        return kept;
    const std::string& operation = host.faults().firedFaults().front().operation;
    const bool didNoWork = failure.outputs == simhost::Outputs::NotWritten;
    if (didNoWork) {
        kept.strings = operation == "TextDestroy";
        kept.artLists = operation == "MemoryReleaseHandle";
        kept.contexts = operation == "ContextPopApp";
    } else {
        kept.strings = operation == "TextCreateFromBytes";
    }
    const bool suiteCall = operation == "SuiteAcquire" || operation == "SuiteRelease";
    const std::vector<simhost::SuiteEvent>& events =
        operation == "SuiteAcquire" ? host.suiteAcquisitions() : host.suiteReleases();
    for (const simhost::SuiteEvent& event : events) {
        if (!suiteCall || event.result != failure.hostCode)
            continue;
        const int failed = simhost::FindGrantedSuite(event.name.c_str(), event.version);
        if (failed < 0)
            break;
        const bool keepsFailed = operation == "SuiteAcquire" ? !didNoWork : didNoWork;
        kept.suites[static_cast<size_t>(failed)] = keepsFailed ? 1 : 0;
        if (operation == "SuiteRelease") {
            for (size_t later = static_cast<size_t>(failed) + 1; later < kept.suites.size();
                 ++later)
                kept.suites[later] = 1;
        }
        break;
    }
    return kept;
}

void CheckBalance(simhost::SimHost& host, const PlannedFailure& failure,
                  std::vector<std::string>& problems) {
    const KeptByHost kept = WhatTheHostKept(host, failure);
    for (size_t i = 0; i < simhost::kGrantedSuiteCount; ++i) {
        const simhost::SuiteUse& use = host.suiteUse(i);
        if (use.useCount > kept.suites[i])
            problems.push_back(std::string("\"") + simhost::kGrantedSuites[i].name +
                               "\" still acquired " + std::to_string(use.useCount) +
                               " times at shut-down");
    }
    auto expectAtMost = [&](uint64_t left, uint32_t allowed, const char* what) {
        if (left > allowed)
            problems.push_back(std::to_string(left) + " " + what + " left at shut-down");
    };
    expectAtMost(host.strings().live(), kept.strings, "host strings");
    expectAtMost(host.liveArtLists(), kept.artLists, "art lists");
    expectAtMost(host.plugins().contextsOpen(), kept.contexts, "open contexts");
    expectAtMost(host.lastBalance().messagesLeakingHandles, kept.strings + kept.artLists,
                 "messages that left a handle behind");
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

void PrepareDocument(simhost::SimHost& host) {
    simhost::Document& d = host.document();
    d.Select(d.AddPath("path", {0, 100, 200, 0}));
    simhost::Art& group = d.AddGroup("group");
    d.AddPath("member", {300, 400, 400, 300}, &group);
    simhost::Art& clip = d.AddClipGroup("clip", &group);
    d.AddClipPath("clipPath", {500, 600, 600, 500}, clip);
    d.AddPath("hidden", {-1000, 1000, 1000, -1000}, &clip);
    simhost::Art& whole = d.AddGroup("whole", &group);
    d.AddPath("wholeMember", {-50, -20, -20, -50}, &whole);
    d.Select(group);
}

std::vector<StepOutcome> RunWholeSession(simhost::SimHost& host,
                                         const std::function<void(Step)>& beforeStep) {
    std::vector<StepOutcome> steps;
    steps.push_back(Run(host, beforeStep, Step::Startup, [&] { return host.Startup(); }));
    steps.push_back(
        Run(host, beforeStep, Step::ApplicationStarted, [&] { return host.ApplicationStarted(); }));
    steps.push_back(Run(host, beforeStep, Step::MenuUpdate, [&] { return host.MenuUpdate(); }));
    steps.push_back(
        Run(host, beforeStep, Step::Fit, [&] { return host.MenuGo(ItemOf(host, "Snugview")); }));
    steps.push_back(Run(host, beforeStep, Step::About,
                        [&] { return host.MenuGo(ItemOf(host, "Snugview..")); }));
    steps.push_back(Run(host, beforeStep, Step::Unload, [&] { return host.Unload(); }));
    steps.push_back(Run(host, beforeStep, Step::Reload, [&] { return host.Reload(); }));
    steps.push_back(Run(host, beforeStep, Step::Shutdown, [&] { return host.Shutdown(); }));
    return steps;
}

std::vector<std::string> CheckSession(simhost::SimHost& host, const std::vector<StepOutcome>& steps,
                                      const PlannedFailure& failure) {
    std::vector<std::string> problems;
    bool started = true;
    for (const StepOutcome& step : steps) {
        const std::string name = StepName(step.step);
        if (step.threw)
            problems.push_back(name + ": an exception left PluginMain");
        const std::vector<Result> allowed =
            started ? AllowedResults(step.step, failure) : std::vector<Result>{0};
        if (std::find(allowed.begin(), allowed.end(), step.result) == allowed.end())
            problems.push_back(name + " answered " + simhost::FormatResult(step.result));
        if (step.step == Step::Startup)
            started = step.result == 0;
        if (!started && !step.slotEmpty)
            problems.push_back(name + ": the instance slot holds an object after a failed start");
        if (step.step == Step::Shutdown && !step.slotEmpty)
            problems.push_back("the instance slot holds an object after shut-down");
    }
    for (const std::string& violation : host.violations())
        problems.push_back("violation: " + violation);
    CheckBalance(host, failure, problems);
    return problems;
}

} // namespace robustness
