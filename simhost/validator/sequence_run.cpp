// One random sequence, run and judged.
#include "simhost/validator/sequence_run.h"

#include "simhost/session/session_judge.h"
#include "simhost/validator/validation_session.h"

namespace simhost {

namespace {

using Kind = SequenceStep::Kind;

// The module's n-th item that opens no submenu (from 1), by key; "" when it has fewer.
std::string ChoosableItemKey(SimHost& host, size_t n) {
    size_t seen = 0;
    for (const MenuItem* item : ModuleMenuItems(host)) {
        if (item->submenu == nullptr && ++seen == n)
            return item->key;
    }
    return "";
}

// The planned step that sends step, resolved now, at its turn: which item a number names is
// known only once the module has added its items.
PlannedStep Planned(SimHost& host, const SequenceStep& step, bool& skip) {
    skip = false;
    switch (step.kind) {
    case Kind::Startup:
        return PlannedStep::Of(PlannedStep::Kind::Startup);
    case Kind::Notify:
        return PlannedStep::NotifyEachExcept(host::kApplicationShutdownNotifierKind);
    case Kind::Update:
        return PlannedStep::Of(PlannedStep::Kind::UpdateEach);
    case Kind::Choose: {
        std::string key = ChoosableItemKey(host, step.item);
        skip = key.empty();
        return PlannedStep::Of(PlannedStep::Kind::ChooseKey, std::move(key));
    }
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
    // The engine fails one call per plan; a persistent fault is a plan for each call from its
    // first on.
    for (const SequenceFault& fault : faults) {
        const uint64_t calls = fault.persistent ? kPersistentFaultCalls : 1;
        for (uint64_t k = fault.call; k < fault.call + calls; ++k)
            host.faults().FailCall(fault.operation, k, kInjectedCallFailure, fault.outputs);
    }
}

std::string SequenceDocumentName(const SequencePlan& plan) {
    const std::vector<ValidationDocument> documents = ValidationDocuments(plan.documentSeed);
    return plan.document < documents.size() ? documents[plan.document].name : "";
}

std::vector<StepRecord> RunSequence(SimHost& host, const SequencePlan& plan) {
    const std::vector<ValidationDocument> documents = ValidationDocuments(plan.documentSeed);
    if (plan.document < documents.size())
        documents[plan.document].build(host);
    PlanSequenceFaults(host, plan.faults);
    std::vector<StepRecord> records;
    for (size_t i = 0; i < plan.steps.size(); ++i) {
        bool skip = false;
        const PlannedStep step = Planned(host, plan.steps[i], skip);
        if (skip)
            continue;
        for (StepRecord& record : RunSession(host, SessionPlan{{step}})) {
            record.planIndex = i;
            records.push_back(std::move(record));
        }
        const bool failedStart =
            plan.steps[i].kind == Kind::Startup && !records.empty() && records.back().result != 0;
        if (failedStart)
            break;
    }
    return records;
}

std::vector<std::string> JudgeSequenceRun(const SimHost& host, const std::vector<StepRecord>& steps,
                                          const SequencePlan& plan) {
    JudgeOptions options;
    if (!plan.faults.empty())
        options.failure = {PlannedFailure::Kind::HostCall, kInjectedCallFailure,
                           plan.faults.front().outputs};
    return JudgeSession(host, steps, options);
}

SequenceVerdict JudgeSequence(const std::string& module, const SequencePlan& plan) {
    SequenceVerdict verdict;
    SimHost host;
    if (!host.LoadModule(module)) {
        verdict.loadError = host.module().error();
        return verdict;
    }
    host.log().SetEnabled(false);
    const std::vector<StepRecord> records = RunSequence(host, plan);
    verdict.problems = JudgeSequenceRun(host, records, plan);
    verdict.messages = records.size();
    verdict.faultsFired = host.faults().firedFaults().size();
    verdict.callsPerOperation = host.log().callsPerOperation();
    return verdict;
}

} // namespace simhost
