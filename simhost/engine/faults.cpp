// Planned failures and the bookkeeping of which of them fired.
#include "simhost/engine/faults.h"

namespace simhost {

std::ostream& operator<<(std::ostream& out, Outputs outputs) {
    return out << (outputs == Outputs::Written ? "Written" : "NotWritten");
}

void Faults::RefuseSuite(std::string name, Result code) {
    refusals_.push_back({std::move(name), code});
}

void Faults::FailCall(std::string operation, uint64_t k, Result code, Outputs outputs) {
    callPlans_.push_back({std::move(operation), k, 0, {code, outputs}, false});
}

void Faults::FailCallsFrom(std::string operation, uint64_t k, Result code, Outputs outputs) {
    callPlans_.push_back({std::move(operation), k, 0, {code, outputs}, true});
}

void Faults::FailSessionCall(uint64_t n, Result code, Outputs outputs) {
    sessionPlan_ = SessionPlan{n, {code, outputs}};
}

void Faults::Clear() {
    refusals_.clear();
    callPlans_.clear();
    sessionPlan_.reset();
    fired_.clear();
}

std::optional<Result> Faults::SuiteRefusal(const std::string& name) const {
    for (const Refusal& refusal : refusals_) {
        if (refusal.name == name)
            return refusal.code;
    }
    return std::nullopt;
}

std::optional<Faults::Decision> Faults::Decide(uint64_t sequence, std::string_view operation) {
    // Most sessions plan nothing: every host call asks, so the answer comes without a search.
    if (!sessionPlan_ && callPlans_.empty())
        return std::nullopt;
    std::optional<Decision> decision;
    if (sessionPlan_ && sessionPlan_->n == sequence)
        decision = sessionPlan_->decision;
    for (CallPlan& plan : callPlans_) {
        if (plan.operation != operation)
            continue;
        ++plan.seen;
        const bool due = plan.persistent ? plan.seen >= plan.k : plan.seen == plan.k;
        if (due && !decision)
            decision = plan.decision;
    }
    return decision;
}

void Faults::NoteFired(uint64_t sequence, const std::string& operation, Result code,
                       Outputs outputs) {
    fired_.push_back({sequence, operation, code, outputs});
}

} // namespace simhost
