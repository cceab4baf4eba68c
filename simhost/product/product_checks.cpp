// The Snugview product checks: whether the module is the product, and the parts of a session
// every product check starts and ends with.
#include "simhost/product/product_checks.h"

#include "simhost/protocol_checks/check_support.h"
#include "simhost/session/session_runner.h"

namespace simhost {

namespace {

// Why the product checks do not apply to the module; none when it installs the "Snugview" item.
std::optional<std::string> NotTheProduct(const CheckOptions& options, CheckFindings& findings) {
    SimHost host;
    if (!StartProduct(host, options, findings))
        return std::nullopt; // a problem of its own, reported as such
    const bool installed = ProductItem(host, kFitItemLabel) != nullptr;
    std::string items;
    for (const MenuItem* item : ModuleMenuItems(host))
        items += (items.empty() ? "" : ", ") + Quoted(item->label);
    StopProduct(host);
    if (installed)
        return std::nullopt;
    return std::string("the module installs no \"") + kFitItemLabel + "\" item (it added " +
           (items.empty() ? std::string("none") : items) +
           "); these checks are for the Snugview product";
}

} // namespace

CheckFindings ForSnugview(const CheckOptions& options,
                          const std::function<void(CheckFindings&)>& body) {
    CheckFindings findings;
    std::optional<std::string> absent = NotTheProduct(options, findings);
    if (!findings.problems.empty())
        return findings;
    if (absent) {
        findings.skippedBecause = std::move(*absent);
        return findings;
    }
    body(findings);
    return findings;
}

bool StartProduct(SimHost& host, const CheckOptions& options, CheckFindings& findings) {
    if (!LoadForCheck(host, options, findings))
        return false;
    const SessionPlan plan{{PlannedStep::Of(PlannedStep::Kind::Startup),
                            PlannedStep::NotifyEachOf(host::kApplicationStartedNotifierKind)}};
    const std::vector<StepRecord> steps = RunSession(host, plan);
    if (steps.front().result == 0)
        return true;
    findings.problems.push_back("start-up answered " + FormatResult(steps.front().result));
    return false;
}

void StopProduct(SimHost& host) {
    RunSession(host, SessionPlan{{PlannedStep::Of(PlannedStep::Kind::Shutdown)}});
}

MenuItem* ProductItem(SimHost& host, const char* label) {
    return FindModuleItemByLabel(host, label);
}

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\n')
            quoted += "\\n";
        else
            quoted += c;
    }
    return quoted + "\"";
}

void AddProductChecks(std::vector<ValidatorCheck>& checks) {
    AddFitViewCheck(checks);
    AddMenuChecks(checks);
}

} // namespace simhost
