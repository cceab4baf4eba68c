// The validator's whole session and its rules.
#include "simhost/validator/validation_session.h"

#include <random>

#include "simhost/engine/balance_rules.h"

namespace simhost {

namespace {

RealRect RandomRect(std::mt19937_64& random, double spread, double largest) {
    std::uniform_real_distribution<double> position(-spread, spread);
    std::uniform_real_distribution<double> size(1.0, largest);
    const double left = position(random);
    const double bottom = position(random);
    return {left, bottom + size(random), left + size(random), bottom};
}

Result Step(std::vector<ValidationStep>& steps, SimHost& host, std::string what, Result result) {
    steps.push_back({std::move(what), result, host.instanceSlot() == nullptr});
    return result;
}

void UpdateItems(std::vector<ValidationStep>& steps, SimHost& host) {
    for (MenuItem* item : ModuleMenuItems(host)) {
        if ((item->options & 1) != 0)
            Step(steps, host, "Update '" + item->key + "'", host.MenuUpdate(item->handle()));
    }
}

} // namespace

void BuildValidationDocument(SimHost& host, uint64_t seed) {
    std::mt19937_64 random(seed);
    Document& d = host.document();
    std::bernoulli_distribution coin(0.5);
    const double spread = std::uniform_real_distribution<double>(100.0, 100000.0)(random);
    d.AddPath("path", RandomRect(random, spread, spread / 4));
    d.AddCompoundPath("compound", RandomRect(random, spread, spread / 4));
    d.AddTextFrame("text", RandomRect(random, spread, spread / 4));
    Art& group = d.AddGroup("group");
    d.AddPath("member", RandomRect(random, spread, spread / 4), &group);
    Art& clip = d.AddClipGroup("clip group", &group);
    d.AddClipPath("clipping path", RandomRect(random, spread, spread / 8), clip);
    d.AddPath("hidden", RandomRect(random, spread * 4, spread * 8), &clip);
    Art& nested = d.AddGroup("nested", &group);
    d.AddPath("nested member", RandomRect(random, spread, spread / 4), &nested);
    // At least one object is selected, so that commands that need a selection run.
    bool any = false;
    for (Art* art : {d.Find("path"), d.Find("compound"), d.Find("text"), &group}) {
        if (coin(random)) {
            d.Select(*art);
            any = true;
        }
    }
    if (!any)
        d.Select(group);
    View& view = host.view();
    view.center = {std::uniform_real_distribution<double>(-spread, spread)(random), 0.0};
    view.zoom = std::uniform_real_distribution<double>(0.1, 4.0)(random);
}

std::vector<MenuItem*> ModuleMenuItems(SimHost& host) {
    std::vector<MenuItem*> items;
    for (MenuItem* item : host.menus().items()) {
        if (item->plugin == host.pluginRef())
            items.push_back(item);
    }
    return items;
}

std::vector<ValidationStep> RunValidationSession(SimHost& host,
                                                 const ValidationSessionOptions& options) {
    std::vector<ValidationStep> steps;
    // A host gives up on a module whose start-up fails: no further message reaches it.
    if (Step(steps, host, "Startup", host.Startup()) != 0)
        return steps;
    std::vector<Notifier*> notifiers;
    for (const auto& notifier : host.plugins().notifiers())
        notifiers.push_back(notifier.get());
    for (Notifier* notifier : notifiers) {
        if (notifier->kind != "AI Application Shutdown Notifier")
            Step(steps, host, "Notify '" + notifier->kind + "'", host.Notify(notifier->handle()));
    }
    UpdateItems(steps, host);
    // A parent of a submenu opens the submenu; the host never sends it a menu message.
    for (MenuItem* item : ModuleMenuItems(host)) {
        if (item->submenu == nullptr)
            Step(steps, host, "Go '" + item->key + "'", host.MenuGo(item->handle()));
    }
    if (options.unloadAndReload && !host.module().inProcess()) {
        Step(steps, host, "Unload", host.Unload());
        Step(steps, host, "Reload", host.Reload());
        UpdateItems(steps, host);
    }
    for (Notifier* notifier : notifiers) {
        if (notifier->kind == "AI Application Shutdown Notifier")
            Step(steps, host, "Notify '" + notifier->kind + "'", host.Notify(notifier->handle()));
    }
    Step(steps, host, "Shutdown", host.Shutdown());
    return steps;
}

std::vector<std::string> CheckValidationSession(const SimHost& constHost,
                                                const std::vector<ValidationStep>& steps,
                                                Outputs outputs) {
    SimHost& host = const_cast<SimHost&>(constHost);
    std::vector<std::string> problems;
    for (const std::string& violation : host.violations())
        problems.push_back("violation: " + violation);
    if (!steps.empty()) {
        const ValidationStep& last = steps.back();
        const bool failedStart = steps.size() == 1 && last.what == "Startup" && last.result != 0;
        if ((failedStart || last.what == "Shutdown") && !last.slotEmptyAfter)
            problems.push_back("the instance slot still holds an object after " +
                               std::string(failedStart ? "a failed start-up" : "shut-down"));
    }
    for (const std::string& problem : BalanceProblemsAfterFault(host, outputs))
        problems.push_back("at the end: " + problem);
    return problems;
}

} // namespace simhost
