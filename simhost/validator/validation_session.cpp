// The validator's whole session and its rules.
#include "simhost/validator/validation_session.h"

#include <random>

namespace simhost {

namespace {

RealRect RandomRect(std::mt19937_64& random, double spread, double largest) {
    std::uniform_real_distribution<double> position(-spread, spread);
    std::uniform_real_distribution<double> size(1.0, largest);
    const double left = position(random);
    const double bottom = position(random);
    return {left, bottom + size(random), left + size(random), bottom};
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

std::vector<StepRecord> RunValidationSession(SimHost& host) {
    using Kind = PlannedStep::Kind;
    SessionPlan plan{{PlannedStep::Of(Kind::Startup),
                      PlannedStep::NotifyEachExcept(kApplicationShutdownNotifier),
                      PlannedStep::Of(Kind::UpdateEach), PlannedStep::Of(Kind::ChooseEach)}};
    if (!host.module().inProcess()) {
        plan.steps.push_back(PlannedStep::Of(Kind::Unload));
        plan.steps.push_back(PlannedStep::Of(Kind::Reload));
        plan.steps.push_back(PlannedStep::Of(Kind::UpdateEach));
    }
    plan.steps.push_back(PlannedStep::NotifyEachOf(kApplicationShutdownNotifier));
    plan.steps.push_back(PlannedStep::Of(Kind::Shutdown));
    return RunSession(host, plan);
}

std::vector<std::string> CheckValidationSession(const SimHost& constHost,
                                                const std::vector<StepRecord>& steps) {
    SimHost& host = const_cast<SimHost&>(constHost);
    std::vector<std::string> problems;
    for (const StepRecord& step : steps) {
        if (step.threw)
            problems.push_back(step.what + ": an exception left PluginMain");
    }
    for (const std::string& violation : host.violations())
        problems.push_back("violation: " + violation);
    if (!steps.empty()) {
        const StepRecord& last = steps.back();
        const bool failedStart = steps.size() == 1 && last.what == "Startup" && last.result != 0;
        if ((failedStart || last.what == "Shutdown") && !last.slotEmpty)
            problems.push_back("the instance slot still holds an object after " +
                               std::string(failedStart ? "a failed start-up" : "shut-down"));
    }
    for (const std::string& problem : JudgeBalance(host).problems)
        problems.push_back("at the end: " + problem);
    return problems;
}

} // namespace simhost
