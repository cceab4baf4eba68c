// Running a session plan, message by message.
#include "simhost/session/session_runner.h"

namespace simhost {

namespace {

class Runner {
public:
    Runner(SimHost& host, const SessionHooks& hooks, std::vector<StepRecord>& records)
        : host_(host), hooks_(hooks), records_(records) {}

    template <class Message> Result Send(size_t index, std::string what, Message&& send) {
        StepRecord record{index, std::move(what)};
        try {
            record.result = send();
        } catch (...) {
            record.threw = true;
        }
        record.slotEmpty = host_.instanceSlot() == nullptr;
        records_.push_back(record);
        if (hooks_.afterMessage)
            hooks_.afterMessage(record);
        return record.result;
    }

    void NotSent(size_t index, std::string what) {
        StepRecord record{index, std::move(what)};
        record.sent = false;
        record.slotEmpty = host_.instanceSlot() == nullptr;
        records_.push_back(record);
        if (hooks_.afterMessage)
            hooks_.afterMessage(record);
    }

    void Run(size_t index, const PlannedStep& step);

private:
    SimHost& host_;
    const SessionHooks& hooks_;
    std::vector<StepRecord>& records_;
};

void Runner::Run(size_t i, const PlannedStep& step) {
    using Kind = PlannedStep::Kind;
    switch (step.kind) {
    case Kind::Startup:
        Send(i, "Startup", [&] { return host_.Startup(); });
        return;
    case Kind::Shutdown:
        Send(i, "Shutdown", [&] { return host_.Shutdown(); });
        return;
    case Kind::Unload:
        Send(i, "Unload", [&] { return host_.Unload(); });
        return;
    case Kind::Reload:
        Send(i, "Reload", [&] { return host_.Reload(); });
        return;
    case Kind::ApplicationStarted:
        Send(i, "ApplicationStarted", [&] { return host_.ApplicationStarted(); });
        return;
    case Kind::NotifyEach: {
        std::vector<Notifier*> targets;
        for (const auto& notifier : host_.plugins().notifiers()) {
            if ((notifier->kind == step.text) != step.except)
                targets.push_back(notifier.get());
        }
        for (Notifier* notifier : targets)
            Send(i, "Notify '" + notifier->kind + "'",
                 [&] { return host_.Notify(notifier->handle()); });
        return;
    }
    case Kind::UpdateFirst:
        Send(i, "MenuUpdate", [&] { return host_.MenuUpdate(); });
        return;
    case Kind::UpdateEach:
        for (MenuItem* item : ModuleMenuItems(host_)) {
            if (item->wantsUpdates())
                Send(i, "Update '" + item->key + "'",
                     [&] { return host_.MenuUpdate(item->handle()); });
        }
        return;
    case Kind::ChooseEach:
        // A parent of a submenu opens the submenu; the host never sends it a menu message.
        for (MenuItem* item : ModuleMenuItems(host_)) {
            if (item->submenu == nullptr)
                Send(i, "Go '" + item->key + "'", [&] { return host_.MenuGo(item->handle()); });
        }
        return;
    case Kind::ChooseKey: {
        const MenuItem* item = host_.menus().FindItem(step.text);
        Send(i, "Go '" + step.text + "'",
             [&] { return host_.MenuGo(item != nullptr ? item->handle() : nullptr); });
        return;
    }
    case Kind::ChooseLabel: {
        // A user can choose only an item that is there and enabled.
        MenuItem* item = FindModuleItemByLabel(host_, step.text);
        if (item == nullptr || !item->enabled) {
            NotSent(i, "Go \"" + step.text + "\"");
            return;
        }
        Send(i, "Go \"" + step.text + "\"", [&] { return host_.MenuGo(item->handle()); });
        return;
    }
    case Kind::Message:
        Send(i, step.text + "/" + step.selector,
             [&] { return host_.Send(step.text.c_str(), step.selector.c_str()); });
        return;
    case Kind::HostAction:
        step.action(host_);
        return;
    }
}

} // namespace

PlannedStep PlannedStep::NotifyEachOf(std::string notifierKind) {
    return {Kind::NotifyEach, std::move(notifierKind)};
}

PlannedStep PlannedStep::NotifyEachExcept(std::string notifierKind) {
    PlannedStep step{Kind::NotifyEach, std::move(notifierKind)};
    step.except = true;
    return step;
}

PlannedStep PlannedStep::Message(std::string caller, std::string selector) {
    return {Kind::Message, std::move(caller), std::move(selector)};
}

PlannedStep PlannedStep::Action(std::function<void(SimHost&)> action) {
    PlannedStep step{Kind::HostAction};
    step.action = std::move(action);
    return step;
}

PlannedStep PlannedStep::OnlyIf(std::function<bool()> condition) && {
    when = std::move(condition);
    return std::move(*this);
}

std::vector<StepRecord> RunSession(SimHost& host, const SessionPlan& plan,
                                   const SessionHooks& hooks) {
    std::vector<StepRecord> records;
    Runner runner(host, hooks, records);
    for (size_t i = 0; i < plan.steps.size(); ++i) {
        if (plan.steps[i].when && !plan.steps[i].when())
            continue;
        if (hooks.beforeStep)
            hooks.beforeStep(i);
        const size_t before = records.size();
        runner.Run(i, plan.steps[i]);
        const bool failedStart = plan.steps[i].kind == PlannedStep::Kind::Startup &&
                                 records.size() > before && records.back().result != 0;
        if (failedStart && plan.stopWhenStartupFails)
            break;
    }
    return records;
}

std::vector<MenuItem*> ModuleMenuItems(SimHost& host) {
    std::vector<MenuItem*> items;
    for (MenuItem* item : host.menus().items()) {
        if (item->plugin == host.pluginRef())
            items.push_back(item);
    }
    return items;
}

MenuItem* FindModuleItemByLabel(SimHost& host, const std::string& label) {
    for (MenuItem* item : ModuleMenuItems(host)) {
        if (item->label == label)
            return item;
    }
    return nullptr;
}

} // namespace simhost
