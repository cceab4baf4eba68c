// The lifecycle checks: start-up and shut-down, notifications, menu updates and commands,
// unload, real reload, messages the module does not handle, and all of it repeated.
#include <algorithm>

#include "simhost/protocol_checks/check_support.h"
#include "simhost/protocol_checks/protocol_checks.h"
#include "simhost/text/number_text.h"

namespace simhost {

namespace {

using StepKind = PlannedStep::Kind;
using Steps = std::vector<StepRecord>;

PlannedStep Step(StepKind kind) {
    return PlannedStep::Of(kind);
}

PlannedStep NotifyAll() {
    return PlannedStep::NotifyEachExcept(host::kApplicationShutdownNotifierKind);
}

// The shut-down notifiers, shut-down itself.
void Finish(SessionPlan& plan) {
    plan.steps.push_back(PlannedStep::NotifyEachOf(host::kApplicationShutdownNotifierKind));
    plan.steps.push_back(Step(StepKind::Shutdown));
}

// Runs the plan, which begins with start-up. Start-up must succeed for the rest of a lifecycle
// check to mean anything; after it, the run must keep the validator's rules.
bool RunChecked(SimHost& host, const SessionPlan& plan, CheckFindings& findings,
                Steps* kept = nullptr) {
    const Steps steps = RunSession(host, plan);
    if (kept != nullptr)
        *kept = steps;
    if (steps.front().result != 0) {
        findings.problems.push_back("start-up answered " + FormatResult(steps.front().result));
        return false;
    }
    AddProblems(findings, JudgeSession(host, steps));
    return true;
}

PlannedStep ExpectNoSuitesHeld(std::string when, CheckFindings& findings) {
    return PlannedStep::Action([when = std::move(when), &findings](SimHost& host) {
        for (const std::string& suite : SuitesHeld(host))
            findings.problems.emplace_back("\"" + suite + "\" still acquired ").append(when);
    });
}

CheckFindings StartupShutdown(const CheckOptions& options, const SweepProgress&) {
    CheckFindings findings;
    SimHost host;
    if (!LoadForCheck(host, options, findings))
        return findings;
    const SessionPlan plan{{Step(StepKind::Startup), Step(StepKind::Shutdown)}};
    if (RunChecked(host, plan, findings))
        findings.notes.push_back(std::to_string(host.suiteAcquisitions().size()) +
                                 " suite acquisitions, " +
                                 std::to_string(host.suiteReleases().size()) + " releases");
    return findings;
}

CheckFindings Notifications(const CheckOptions& options, const SweepProgress&) {
    CheckFindings findings;
    SimHost host;
    if (!LoadForCheck(host, options, findings))
        return findings;
    size_t notifiers = 0;
    SessionPlan plan{{Step(StepKind::Startup), PlannedStep::Action([&](SimHost& started) {
                          notifiers = started.plugins().notifiers().size();
                          findings.notes.push_back(CountOf(notifiers, "notifier") + " registered");
                      }),
                      NotifyAll()}};
    Finish(plan);
    if (RunChecked(host, plan, findings) && notifiers == 0)
        findings.skippedBecause = "the module registered no notifier to fire";
    return findings;
}

// An item check on a module that added no item has exercised nothing but start-up and
// shut-down, which lifecycle/startup-shutdown judges already.
void SkipWithoutItems(CheckFindings& findings, size_t mostItems, const char* what) {
    if (mostItems == 0)
        findings.skippedBecause = std::string("the module added no menu item ") + what;
}

CheckFindings MenuUpdates(const CheckOptions& options, const SweepProgress&) {
    CheckFindings findings;
    size_t mostItems = 0;
    ForEachDocument(options, findings, [&mostItems](SimHost& host, CheckFindings& found) {
        const std::vector<Art*> selection = host.document().Selection();
        host.document().ClearSelection();
        SessionPlan plan{{Step(StepKind::Startup), NotifyAll(), Step(StepKind::UpdateEach),
                          PlannedStep::Action([&selection](SimHost& started) {
                              for (Art* art : selection)
                                  started.document().Select(*art);
                          }),
                          Step(StepKind::UpdateEach),
                          PlannedStep::Action([&mostItems](SimHost& started) {
                              mostItems = std::max(mostItems, ModuleMenuItems(started).size());
                          })}};
        Finish(plan);
        RunChecked(host, plan, found);
    });
    SkipWithoutItems(findings, mostItems, "to update");
    return findings;
}

// Every item is chosen whatever the selection, nothing selected included: a host may send a
// command it never showed as enabled (a script, a shortcut), and the module must keep the
// rules then too.
CheckFindings MenuCommands(const CheckOptions& options, const SweepProgress&) {
    CheckFindings findings;
    size_t mostItems = 0;
    ForEachDocument(options, findings, [&mostItems](SimHost& host, CheckFindings& found) {
        SessionPlan plan{{Step(StepKind::Startup), NotifyAll(), Step(StepKind::UpdateEach),
                          Step(StepKind::ChooseEach),
                          PlannedStep::Action([&found, &mostItems](SimHost& started) {
                              mostItems = std::max(mostItems, ModuleMenuItems(started).size());
                              found.notes.push_back(
                                  CountOf(ModuleMenuItems(started).size(), "menu item") + ", " +
                                  CountOf(started.messageBox().shown.size(), "message") +
                                  " shown, " + CountOf(started.url().pagesOpened.size(), "page") +
                                  " opened");
                          })}};
        Finish(plan);
        RunChecked(host, plan, found);
    });
    SkipWithoutItems(findings, mostItems, "to choose");
    return findings;
}

CheckFindings Unload(const CheckOptions& options, const SweepProgress&) {
    CheckFindings findings;
    SimHost host;
    if (!LoadForCheck(host, options, findings))
        return findings;
    // The suites go back with the code: a table kept past unload would point into nothing.
    SessionPlan plan{{Step(StepKind::Startup), NotifyAll(), Step(StepKind::Unload),
                      ExpectNoSuitesHeld("after unload", findings),
                      PlannedStep::Action([&findings](SimHost& unloaded) {
                          if (unloaded.module().IsResident())
                              findings.problems.push_back(
                                  "the module's code is still mapped after unload");
                      }),
                      Step(StepKind::Reload)}};
    Finish(plan);
    RunChecked(host, plan, findings);
    return findings;
}

CheckFindings Reload(const CheckOptions& options, const SweepProgress&) {
    CheckFindings findings;
    ForEachDocument(options, findings, [](SimHost& host, CheckFindings& found) {
        // What answers after the reload runs from the freshly loaded code.
        SessionPlan plan{{Step(StepKind::Startup), NotifyAll(), Step(StepKind::Unload),
                          Step(StepKind::Reload), Step(StepKind::UpdateEach),
                          Step(StepKind::ChooseEach)}};
        Finish(plan);
        Steps steps;
        if (!RunChecked(host, plan, found, &steps))
            return;
        for (const StepRecord& step : steps) {
            if (step.what == "Reload" && step.result != 0)
                found.problems.push_back("reload answered " + FormatResult(step.result));
        }
        if (host.module().loads() != 2)
            found.problems.push_back("the code was loaded " +
                                     std::to_string(host.module().loads()) +
                                     " times; a real reload loads it twice");
    });
    return findings;
}

CheckFindings Repeated(const CheckOptions& options, const SweepProgress&) {
    CheckFindings findings;
    constexpr int kSessions = 3;
    // A whole session on each document, one after another in this process.
    ForEachDocument(options, findings, [](SimHost& host, CheckFindings& found) {
        AddProblems(found, JudgeSession(host, RunValidationSession(host)));
    });
    SimHost host;
    if (!LoadForCheck(host, options, findings))
        return findings;
    SessionPlan plan{{Step(StepKind::Startup)}};
    for (int round = 1; round <= kSessions; ++round) {
        plan.steps.push_back(Step(StepKind::Unload));
        plan.steps.push_back(ExpectNoSuitesHeld("after unload " + std::to_string(round), findings));
        plan.steps.push_back(Step(StepKind::Reload));
        plan.steps.push_back(Step(StepKind::UpdateEach));
    }
    Finish(plan);
    if (RunChecked(host, plan, findings))
        findings.notes.push_back("a whole session on each document, then " +
                                 std::to_string(kSessions) + " unload/reload rounds in one");
    return findings;
}

// Orders of lifecycle messages that a host may send and the everyday session never does. The
// "SP Access" messages are sent alone here: the host keeps the code in place through an unload
// when it likes, and may tell a module that was never unloaded to reload.
struct LifecycleOrder {
    std::string name;
    std::vector<PlannedStep> steps; // after start-up and the notifications, before shut-down
};

std::vector<LifecycleOrder> LifecycleOrders(CheckFindings& found) {
    const PlannedStep unload = PlannedStep::Message("SP Access", "Unload");
    const PlannedStep reload = PlannedStep::Message("SP Access", "Reload");
    const PlannedStep nothingHeld = ExpectNoSuitesHeld("after unload", found);
    return {
        {"a reload while running, with no unload before it",
         {reload, Step(StepKind::UpdateEach), Step(StepKind::ChooseEach)}},
        {"updates, commands and notifications after an unload that kept the code, then a reload",
         {unload, nothingHeld, Step(StepKind::UpdateEach), Step(StepKind::ChooseEach), NotifyAll(),
          reload, Step(StepKind::UpdateEach), Step(StepKind::ChooseEach)}},
        {"a shut-down straight after an unload that kept the code", {unload, nothingHeld}},
    };
}

CheckFindings LifecycleOrdersCheck(const CheckOptions& options, const SweepProgress&) {
    CheckFindings findings;
    CheckFindings found;
    for (const LifecycleOrder& order : LifecycleOrders(found)) {
        found = {};
        SimHost host;
        if (!LoadForCheck(host, options, findings))
            return findings;
        BuildValidationDocument(host, options.seed);
        SessionPlan plan{{Step(StepKind::Startup), NotifyAll()}};
        plan.steps.insert(plan.steps.end(), order.steps.begin(), order.steps.end());
        Finish(plan);
        RunChecked(host, plan, found);
        AddProblems(findings, found.problems, "order '" + order.name + "': ");
    }
    return findings;
}

// Near misses of every message the host sends, with the module's notifiers and items in place,
// must go unhandled; messages a host sends that a module of this kind may well not handle may
// be answered as it likes, keeping to the protocol.
CheckFindings UnhandledMessages(const CheckOptions& options, const SweepProgress&) {
    CheckFindings findings;
    SimHost host;
    if (!LoadForCheck(host, options, findings))
        return findings;
    SessionPlan plan{
        {Step(StepKind::Startup), NotifyAll(), Step(StepKind::UpdateEach),
         PlannedStep::Action([&findings](SimHost& started) { SendNearMisses(started, findings); }),
         PlannedStep::Message("SP Cache", "Plug-in Purge"),
         PlannedStep::Message("SP Properties", "Acquire"),
         PlannedStep::Message("SP Properties", "Release"),
         PlannedStep::Message("AI Notifier", "AI Notify Edits"),
         PlannedStep::Message("SP Interface", "About"),
         PlannedStep::Message("Snugview Validator", "Unknown Selector")}};
    Finish(plan);
    RunChecked(host, plan, findings);
    return findings;
}

} // namespace

void AddLifecycleChecks(std::vector<ValidatorCheck>& checks) {
    constexpr const char* kWithoutMenuItems = "the module adds no menu item";
    checks.push_back({"lifecycle/startup-shutdown",
                      "start-up then shut-down: everything acquired is given back", false,
                      StartupShutdown});
    checks.push_back({"lifecycle/notifications",
                      "every notifier the module registered fires, then shut-down", false,
                      Notifications, "the module registers no notifier"});
    checks.push_back({"lifecycle/menu-update",
                      "updates of every item with nothing selected, then with each document's "
                      "selection",
                      false, MenuUpdates, kWithoutMenuItems});
    checks.push_back({"lifecycle/menu-go",
                      "every item the module added is chosen, on each document (nothing "
                      "selected included)",
                      false, MenuCommands, kWithoutMenuItems});
    checks.push_back({"lifecycle/unload",
                      "unload gives back every suite and the code leaves the process", false,
                      Unload});
    checks.push_back({"lifecycle/reload",
                      "after a real unload and reload the module works from the new code", false,
                      Reload});
    checks.push_back({"lifecycle/repeated",
                      "a whole session on each document one after another, and unload/reload "
                      "rounds",
                      false, Repeated});
    checks.push_back({"lifecycle/orders",
                      "orders a host may send beyond the everyday one: a reload while running, "
                      "messages and a shut-down after an unload that kept the code",
                      false, LifecycleOrdersCheck});
    checks.push_back({"lifecycle/unhandled-messages",
                      "near misses of the host's messages go unhandled with no host call; "
                      "messages the module may not handle break no rule",
                      false, UnhandledMessages});
}

} // namespace simhost
