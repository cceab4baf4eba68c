// Seeing a module's failure alerts, and making it fail where they can be seen.
#include "simhost/protocol_checks/failure_alerts.h"

#include <map>

#include "simhost/engine/host_clock.h"
#include "simhost/protocol_checks/check_support.h"

namespace simhost {

namespace {

constexpr const char* kUserSuite = "AI User Suite";

} // namespace

std::vector<uint64_t> AlertCallsSince(SimHost& host, uint64_t fromCall) {
    std::map<std::string, int64_t> held;
    int64_t heldTotal = 0;
    bool failedSince = false;
    std::vector<uint64_t> alerts;
    for (const CallRecord& call : host.log().calls()) {
        const bool acquire = call.operation == "SuiteAcquire";
        if (call.sequence >= fromCall && call.result != 0)
            failedSince = true;
        if ((!acquire && call.operation != "SuiteRelease") || call.result != 0 ||
            call.passed.empty())
            continue;
        const std::string& name = call.passed.front().text;
        if (acquire) {
            if (name == kUserSuite && heldTotal == 0 && failedSince)
                alerts.push_back(call.sequence);
            ++held[name];
            ++heldTotal;
        } else if (held[name] > 0) {
            --held[name];
            --heldTotal;
        }
    }
    return alerts;
}

// Built by appending: GCC 12 at -O3 warns (-Wrestrict) on a literal + a temporary string, from
// inside the standard library.
std::string DescribeAlerts(const std::vector<uint64_t>& alerts) {
    std::string text = "\"";
    text.append(kUserSuite).append("\" borrowed at host call ");
    for (size_t i = 0; i < alerts.size(); ++i)
        text.append(i == 0 ? "#" : ", #").append(std::to_string(alerts[i]));
    return text;
}

std::optional<FailedMessage> StartWithFirstCallFailing(const CheckOptions& options, Result code,
                                                       CheckFindings& findings) {
    SimHost host;
    if (!LoadForCheck(host, options, findings))
        return std::nullopt;
    host.faults().FailSessionCall(1, code);
    const std::vector<StepRecord> steps =
        RunSession(host, SessionPlan{{PlannedStep::Of(PlannedStep::Kind::Startup)}});
    FailedMessage start{host.faults().fired(), AlertCallsSince(host, 1)};
    if (!steps.front().slotEmpty)
        RunSession(host, SessionPlan{{PlannedStep::Of(PlannedStep::Kind::Shutdown)}});
    return start;
}

FailedReloads RunFailingReloads(SimHost& host, const std::vector<FailingReload>& reloads) {
    using Kind = PlannedStep::Kind;
    FailedReloads outcome;
    outcome.reloads.resize(reloads.size());
    // After unload the module holds no suite, and a reload that fails leaves it so.
    SessionPlan plan{{PlannedStep::Of(Kind::Startup), PlannedStep::Of(Kind::Unload)}};
    uint64_t fromCall = 0;
    for (size_t i = 0; i < reloads.size(); ++i) {
        const FailingReload& reload = reloads[i];
        plan.steps.push_back(PlannedStep::Action([&reload, &fromCall](SimHost& started) {
            if (reload.second)
                SetHostCalendarTime(*reload.second);
            fromCall = started.log().totalCalls() + 1;
            started.faults().Clear();
            started.faults().FailSessionCall(fromCall, reload.code);
        }));
        plan.steps.push_back(PlannedStep::Of(Kind::Reload));
        plan.steps.push_back(PlannedStep::Action([&outcome, &fromCall, i](SimHost& started) {
            FailedMessage& failed = outcome.reloads[i];
            failed.fired = started.faults().fired();
            failed.alerts = AlertCallsSince(started, fromCall);
            started.faults().Clear();
        }));
    }
    plan.steps.push_back(PlannedStep::Of(Kind::Reload));
    plan.steps.push_back(PlannedStep::Of(Kind::Shutdown));
    outcome.steps = RunSession(host, plan);
    outcome.startup = outcome.steps.front().result;
    return outcome;
}

} // namespace simhost
