// One random sequence, run and judged.
#include "simhost/sequences/sequence_run.h"

#include <algorithm>
#include <optional>

#include "simhost/protocol_checks/validation_session.h"
#include "simhost/session/session_judge.h"
#include "simhost/text/number_text.h"

namespace simhost {

namespace {

using Kind = SequenceStep::Kind;

// The module's items that open no submenu, in the order it added them.
std::vector<MenuItem*> ChoosableItems(SimHost& host) {
    std::vector<MenuItem*> items;
    for (MenuItem* item : ModuleMenuItems(host)) {
        if (item->submenu == nullptr)
            items.push_back(item);
    }
    return items;
}

// The item number n of the session (from 1) chosen. The host keeps the items an earlier session
// added, under the same keys, so the item is sent by its handle; past the session's last item,
// nothing is sent, and why is said in unsent.
std::optional<StepRecord> Choose(SimHost& host, size_t itemsBeforeSession, size_t n,
                                 std::string& unsent) {
    const std::vector<MenuItem*> items = ChoosableItems(host);
    const size_t index = itemsBeforeSession + n - 1;
    if (index >= items.size()) {
        const size_t added = items.size() - std::min(itemsBeforeSession, items.size());
        unsent = "the session added " + CountOf(added, "item") + " that can be chosen";
        return std::nullopt;
    }
    StepRecord record{0, "Go '" + items[index]->key + "'"};
    try {
        record.result = host.MenuGo(items[index]->handle());
    } catch (...) {
        record.threw = true;
    }
    record.slotEmpty = host.instanceSlot() == nullptr;
    return record;
}

// The planned step that sends step.
PlannedStep Planned(const SequenceStep& step) {
    switch (step.kind) {
    case Kind::Startup:
        return PlannedStep::Of(PlannedStep::Kind::Startup);
    case Kind::Notify:
        return PlannedStep::NotifyEachExcept(host::kApplicationShutdownNotifierKind);
    case Kind::Update:
        return PlannedStep::Of(PlannedStep::Kind::UpdateEach);
    case Kind::Choose: // sent by Choose
    case Kind::About:
        return PlannedStep::Message("SP Interface", "About");
    case Kind::Unload:
        return PlannedStep::Of(PlannedStep::Kind::Unload);
    case Kind::Reload:
        return PlannedStep::Of(PlannedStep::Kind::Reload);
    case Kind::QuitNotify:
        return PlannedStep::NotifyEachOf(host::kApplicationShutdownNotifierKind);
    case Kind::Shutdown:
        break;
    }
    return PlannedStep::Of(PlannedStep::Kind::Shutdown);
}

} // namespace

void PlanSequenceFaults(SimHost& host, const std::vector<SequenceFault>& faults) {
    for (const SequenceFault& fault : faults) {
        if (fault.persistent)
            host.faults().FailCallsFrom(fault.operation, fault.call, kInjectedCallFailure,
                                        fault.outputs);
        else
            host.faults().FailCall(fault.operation, fault.call, kInjectedCallFailure,
                                   fault.outputs);
    }
}

std::string SequenceDocumentName(const SequencePlan& plan) {
    const std::vector<ValidationDocument> documents = ValidationDocuments(plan.documentSeed);
    return plan.document < documents.size() ? documents[plan.document].name : "";
}

SequenceRun RunSequence(SimHost& host, const SequencePlan& plan, OnUnsentStep onUnsent) {
    const std::vector<ValidationDocument> documents = ValidationDocuments(plan.documentSeed);
    if (plan.document < documents.size())
        documents[plan.document].build(host);
    PlanSequenceFaults(host, plan.faults);
    SequenceRun run;
    std::vector<StepRecord>& records = run.records;
    size_t itemsBeforeSession = 0;
    for (size_t i = 0; i < plan.steps.size(); ++i) {
        const SequenceStep& step = plan.steps[i];
        if (step.kind == Kind::Startup)
            itemsBeforeSession = ChoosableItems(host).size();
        std::vector<StepRecord> sent;
        std::string unsent;
        if (step.kind != Kind::Choose)
            sent = RunSession(host, SessionPlan{{Planned(step)}});
        else if (std::optional<StepRecord> chosen =
                     Choose(host, itemsBeforeSession, step.item, unsent))
            sent.push_back(*chosen);
        if (!unsent.empty()) {
            run.unsent.push_back(
                {i, "step " + std::to_string(i + 1) + " (" + StepText(step) + "): " + unsent});
            if (onUnsent == OnUnsentStep::Stop) {
                // Only a choice goes unsent, and only while the module runs: it is shut down as
                // the host would at quitting, so that what it holds is not left behind unjudged.
                RunSession(host, SessionPlan{{PlannedStep::Of(PlannedStep::Kind::Shutdown)}});
                break;
            }
        }
        for (StepRecord& record : sent) {
            record.planIndex = i;
            records.push_back(std::move(record));
        }
        const bool failedStart =
            plan.steps[i].kind == Kind::Startup && !records.empty() && records.back().result != 0;
        if (failedStart)
            break;
    }
    return run;
}

JudgeOptions SequenceJudgeOptions(const SequencePlan& plan) {
    JudgeOptions options;
    if (!plan.faults.empty())
        options.failure = {PlannedFailure::Kind::HostCall, kInjectedCallFailure,
                           plan.faults.front().outputs};
    return options;
}

std::vector<std::string> JudgeSequenceRun(const SimHost& host, const std::vector<StepRecord>& steps,
                                          const SequencePlan& plan) {
    return JudgeSession(host, steps, SequenceJudgeOptions(plan));
}

SequenceVerdict JudgeSequence(const std::string& module, const SequencePlan& plan) {
    SequenceVerdict verdict;
    SimHost host;
    // A check of the validator, so on the strict host, as every other check.
    host.SetStrict(true);
    if (!host.LoadModule(module)) {
        verdict.loadError = host.module().error();
        return verdict;
    }
    host.log().SetEnabled(false);
    SequenceRun run = RunSequence(host, plan, OnUnsentStep::Skip);
    verdict.problems = JudgeSequenceRun(host, run.records, plan);
    verdict.messages = run.records.size();
    verdict.unsent = std::move(run.unsent);
    verdict.faultsFired = host.faults().firedFaults().size();
    verdict.callsPerOperation = host.log().callsPerOperation();
    return verdict;
}

} // namespace simhost
