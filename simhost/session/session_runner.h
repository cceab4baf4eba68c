// The one way a session is run against the module the host holds: a plan of steps, each a
// message (or a set of messages) the host sends, or an action of the host's own between them.
// The validator, the sweeps, the protocol tests and `simhost run` all run their sessions here;
// the validator, the sweeps and the view-fitting tests judge them with JudgeSession
// (session/session_judge.h).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "simhost/engine/simulated_host.h"

namespace simhost {

struct PlannedStep {
    enum class Kind {
        Startup,
        Shutdown,
        Unload,             // "SP Access"/"Unload", then the code leaves the process
        Reload,             // the code comes back, then "SP Access"/"Reload"
        ApplicationStarted, // every application-started notifier, as one step
        NotifyEach,         // each registered notifier of `text` (or, with `except`, of any
                            // other kind), one message each
        UpdateFirst,        // an update naming no item: the host picks the first that asks
        UpdateEach,         // an update of each of the module's items that asks for updates
        ChooseEach,         // each of the module's items that opens no submenu, chosen
        ChooseKey,          // the item with key `text` chosen (a null item when there is none)
        ChooseLabel,        // the module's item labelled `text`, if it exists and is enabled
        Message,            // the message `text`/`selector`
        HostAction,         // `action`, no message: the host changes something between messages
    };
    Kind kind = Kind::HostAction;
    std::string text = {};     // NOLINT(readability-redundant-member-init)
    std::string selector = {}; // NOLINT(readability-redundant-member-init)
    bool except = false;
    std::function<void(SimHost&)> action = {}; // NOLINT(readability-redundant-member-init)
    // When set, the step runs only if this answers true at its turn.
    std::function<bool()> when = {}; // NOLINT(readability-redundant-member-init)

    static PlannedStep Of(Kind kind, std::string text = {}) { return {kind, std::move(text)}; }
    static PlannedStep NotifyEachOf(std::string notifierKind);
    static PlannedStep NotifyEachExcept(std::string notifierKind);
    static PlannedStep Message(std::string caller, std::string selector);
    static PlannedStep Action(std::function<void(SimHost&)> action);
    PlannedStep OnlyIf(std::function<bool()> condition) &&;
};

struct SessionPlan {
    std::vector<PlannedStep> steps = {}; // NOLINT(readability-redundant-member-init)
    // A host gives up on a module whose start-up fails: no further message reaches it. A sweep
    // that checks what a failed start leaves sends the rest anyway.
    bool stopWhenStartupFails = true;
};

// One message sent (or, for ChooseLabel, one not sent).
struct StepRecord {
    size_t planIndex = 0;  // the planned step it belongs to
    std::string what = {}; // NOLINT(readability-redundant-member-init): "Startup", "Go 'key'"...
    Result result = 0;
    bool sent = true;       // false: ChooseLabel found no such item, or it was disabled
    bool threw = false;     // an exception left PluginMain
    bool slotEmpty = false; // the host's instance slot after the message
};

struct SessionHooks {
    // Told of each planned step just before it runs.
    std::function<void(size_t planIndex)> beforeStep;
    // Told of each message just after it, with its record.
    std::function<void(const StepRecord&)> afterMessage;
};

std::vector<StepRecord> RunSession(SimHost& host, const SessionPlan& plan,
                                   const SessionHooks& hooks = {});

// The items the module added, in the order it added them.
std::vector<MenuItem*> ModuleMenuItems(SimHost& host);

// The module's item with this label, or null.
MenuItem* FindModuleItemByLabel(SimHost& host, const std::string& label);

} // namespace simhost
