// The lifecycle checks: start-up and shut-down, notifications, menu updates and commands,
// unload, real reload, messages the module does not handle, and all of it repeated.
#include "simhost/validator/check_support.h"

namespace simhost::detail {

namespace {

using Steps = std::vector<ValidationStep>;

Result Note(Steps& steps, SimHost& host, std::string what, Result result) {
    steps.push_back({std::move(what), result, host.instanceSlot() == nullptr});
    return result;
}

// Start-up must succeed for the rest of a lifecycle check to mean anything.
bool Start(SimHost& host, Steps& steps, CheckFindings& findings) {
    if (Note(steps, host, "Startup", host.Startup()) == 0)
        return true;
    findings.problems.push_back("start-up answered " + FormatResult(steps.back().result));
    return false;
}

void NotifyAll(SimHost& host, Steps& steps, bool shutdownKind) {
    std::vector<Handle> targets;
    for (const auto& notifier : host.plugins().notifiers()) {
        if ((notifier->kind == "AI Application Shutdown Notifier") == shutdownKind)
            targets.push_back(notifier->handle());
    }
    for (Handle target : targets)
        Note(steps, host, "Notify", host.Notify(target));
}

void UpdateAll(SimHost& host, Steps& steps) {
    for (MenuItem* item : ModuleMenuItems(host)) {
        if ((item->options & 1) != 0)
            Note(steps, host, "Update '" + item->key + "'", host.MenuUpdate(item->handle()));
    }
}

void ChooseAll(SimHost& host, Steps& steps) {
    for (MenuItem* item : ModuleMenuItems(host)) {
        if (item->submenu == nullptr)
            Note(steps, host, "Go '" + item->key + "'", host.MenuGo(item->handle()));
    }
}

void Finish(SimHost& host, Steps& steps, CheckFindings& findings) {
    NotifyAll(host, steps, true);
    Note(steps, host, "Shutdown", host.Shutdown());
    AddProblems(findings, CheckValidationSession(host, steps));
}

void ExpectNoSuitesHeld(const SimHost& host, const std::string& when, CheckFindings& findings) {
    for (const std::string& suite : SuitesHeld(host))
        findings.problems.push_back("\"" + suite + "\" still acquired " + when);
}

CheckFindings StartupShutdown(const CheckOptions& options, const SweepProgress&) {
    CheckFindings findings;
    SimHost host;
    Steps steps;
    if (LoadForCheck(host, options, findings) && Start(host, steps, findings)) {
        Note(steps, host, "Shutdown", host.Shutdown());
        AddProblems(findings, CheckValidationSession(host, steps));
        findings.notes.push_back(std::to_string(host.suiteAcquisitions().size()) +
                                 " suite acquisitions, " +
                                 std::to_string(host.suiteReleases().size()) + " releases");
    }
    return findings;
}

CheckFindings Notifications(const CheckOptions& options, const SweepProgress&) {
    CheckFindings findings;
    SimHost host;
    Steps steps;
    if (LoadForCheck(host, options, findings) && Start(host, steps, findings)) {
        findings.notes.push_back(std::to_string(host.plugins().notifiers().size()) +
                                 " notifier(s) registered");
        NotifyAll(host, steps, false);
        Finish(host, steps, findings);
    }
    return findings;
}

CheckFindings MenuUpdates(const CheckOptions& options, const SweepProgress&) {
    CheckFindings findings;
    SimHost host;
    Steps steps;
    if (!LoadForCheck(host, options, findings))
        return findings;
    BuildValidationDocument(host, options.seed);
    const std::vector<Art*> selection = host.document().Selection();
    host.document().ClearSelection();
    if (!Start(host, steps, findings))
        return findings;
    NotifyAll(host, steps, false);
    UpdateAll(host, steps);
    for (Art* art : selection)
        host.document().Select(*art);
    UpdateAll(host, steps);
    Finish(host, steps, findings);
    return findings;
}

CheckFindings MenuCommands(const CheckOptions& options, const SweepProgress&) {
    CheckFindings findings;
    SimHost host;
    Steps steps;
    if (!LoadForCheck(host, options, findings))
        return findings;
    BuildValidationDocument(host, options.seed);
    if (!Start(host, steps, findings))
        return findings;
    NotifyAll(host, steps, false);
    UpdateAll(host, steps);
    ChooseAll(host, steps);
    findings.notes.push_back(std::to_string(ModuleMenuItems(host).size()) + " menu item(s), " +
                             std::to_string(host.messageBox().shown.size()) +
                             " message(s) shown, " + std::to_string(host.url().pagesOpened.size()) +
                             " page(s) opened");
    Finish(host, steps, findings);
    return findings;
}

CheckFindings Unload(const CheckOptions& options, const SweepProgress&) {
    CheckFindings findings;
    SimHost host;
    Steps steps;
    if (!LoadForCheck(host, options, findings) || !Start(host, steps, findings))
        return findings;
    NotifyAll(host, steps, false);
    Note(steps, host, "Unload", host.Unload());
    // The suites go back with the code: a table kept past unload would point into nothing.
    ExpectNoSuitesHeld(host, "after unload", findings);
    if (host.module().IsResident())
        findings.problems.push_back("the module's code is still mapped after unload");
    Note(steps, host, "Reload", host.Reload());
    Finish(host, steps, findings);
    return findings;
}

CheckFindings Reload(const CheckOptions& options, const SweepProgress&) {
    CheckFindings findings;
    SimHost host;
    Steps steps;
    if (!LoadForCheck(host, options, findings))
        return findings;
    BuildValidationDocument(host, options.seed);
    if (!Start(host, steps, findings))
        return findings;
    NotifyAll(host, steps, false);
    Note(steps, host, "Unload", host.Unload());
    if (Note(steps, host, "Reload", host.Reload()) != 0)
        findings.problems.push_back("reload answered " + FormatResult(steps.back().result));
    if (host.module().loads() != 2)
        findings.problems.push_back("the code was loaded " + std::to_string(host.module().loads()) +
                                    " times; a real reload loads it twice");
    // What answers now runs from the freshly loaded code.
    UpdateAll(host, steps);
    ChooseAll(host, steps);
    Finish(host, steps, findings);
    return findings;
}

CheckFindings Repeated(const CheckOptions& options, const SweepProgress&) {
    CheckFindings findings;
    constexpr int kSessions = 3;
    for (int session = 1; session <= kSessions; ++session) {
        SimHost host;
        if (!LoadForCheck(host, options, findings))
            return findings;
        BuildValidationDocument(host, options.seed + static_cast<uint64_t>(session));
        const Steps steps = RunValidationSession(host);
        AddProblems(findings, CheckValidationSession(host, steps),
                    "session " + std::to_string(session) + ": ");
    }
    SimHost host;
    Steps steps;
    if (!LoadForCheck(host, options, findings) || !Start(host, steps, findings))
        return findings;
    for (int round = 1; round <= kSessions; ++round) {
        Note(steps, host, "Unload", host.Unload());
        ExpectNoSuitesHeld(host, "after unload " + std::to_string(round), findings);
        Note(steps, host, "Reload", host.Reload());
        UpdateAll(host, steps);
    }
    Finish(host, steps, findings);
    findings.notes.push_back(std::to_string(kSessions) + " whole sessions, then " +
                             std::to_string(kSessions) + " unload/reload rounds in one");
    return findings;
}

// Messages a host sends that a module of this kind may well not handle; whatever it answers,
// it must keep to the protocol.
CheckFindings UnhandledMessages(const CheckOptions& options, const SweepProgress&) {
    CheckFindings findings;
    SimHost host;
    Steps steps;
    if (!LoadForCheck(host, options, findings) || !Start(host, steps, findings))
        return findings;
    const std::pair<const char*, const char*> messages[] = {
        {"SP Cache", "Plug-in Purge"}, {"SP Properties", "Acquire"},
        {"SP Properties", "Release"},  {"AI Notifier", "AI Notify Edits"},
        {"SP Interface", "About"},     {"Snugview Validator", "Unknown Selector"},
    };
    for (const auto& [caller, selector] : messages)
        Note(steps, host, std::string(caller) + "/" + selector, host.Send(caller, selector));
    Finish(host, steps, findings);
    return findings;
}

} // namespace

void AddLifecycleChecks(std::vector<ValidatorCheck>& checks) {
    checks.push_back({"lifecycle/startup-shutdown",
                      "start-up then shut-down: everything acquired is given back", false,
                      StartupShutdown});
    checks.push_back({"lifecycle/notifications",
                      "every notifier the module registered fires, then shut-down", false,
                      Notifications});
    checks.push_back({"lifecycle/menu-update",
                      "updates of every item with nothing selected, then with a selection", false,
                      MenuUpdates});
    checks.push_back(
        {"lifecycle/menu-go", "every item the module added is chosen", false, MenuCommands});
    checks.push_back({"lifecycle/unload",
                      "unload gives back every suite and the code leaves the process", false,
                      Unload});
    checks.push_back({"lifecycle/reload",
                      "after a real unload and reload the module works from the new code", false,
                      Reload});
    checks.push_back({"lifecycle/repeated",
                      "whole sessions one after another, and unload/reload rounds", false,
                      Repeated});
    checks.push_back({"lifecycle/unhandled-messages",
                      "messages the module may not handle break no rule", false,
                      UnhandledMessages});
}

} // namespace simhost::detail
