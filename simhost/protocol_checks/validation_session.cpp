// The validator's whole session and its documents.
#include "simhost/protocol_checks/validation_session.h"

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

namespace {

void NothingSelected(SimHost& host) {
    Document& d = host.document();
    d.AddPath("path", {0, 100, 100, 0});
    Art& group = d.AddGroup("group");
    d.AddPath("member", {200, 300, 300, 200}, &group);
}

void OnePath(SimHost& host) {
    Document& d = host.document();
    d.Select(d.AddPath("selected path", {-50, 80, 150, -20}));
    d.AddPath("other path", {500, 600, 700, 400});
}

void PlainGroup(SimHost& host) {
    Document& d = host.document();
    Art& group = d.AddGroup("plain group");
    d.AddPath("first member", {0, 100, 100, 0}, &group);
    d.AddPath("second member", {300, 250, 400, 150}, &group);
    d.Select(group);
}

void ClippingGroup(SimHost& host) {
    Document& d = host.document();
    Art& clip = d.AddClipGroup("clipping group");
    d.AddClipPath("clipping path", {100, 300, 400, 100}, clip);
    d.AddPath("hidden art", {-5000, 5000, 5000, -5000}, &clip);
    d.Select(clip);
}

void NestedGroupsWithClipping(SimHost& host) {
    Document& d = host.document();
    Art& outer = d.AddGroup("outer group");
    Art& inner = d.AddGroup("inner group", &outer);
    d.AddPath("inner member", {0, 50, 50, 0}, &inner);
    Art& clip = d.AddClipGroup("nested clipping group", &inner);
    d.AddClipPath("nested clipping path", {100, 200, 200, 100}, clip);
    d.AddPath("nested hidden art", {-9000, 9000, 9000, -9000}, &clip);
    d.AddPath("outer member", {-300, -100, -200, -200}, &outer);
    d.Select(outer);
}

void TextFrame(SimHost& host) {
    Document& d = host.document();
    d.Select(d.AddTextFrame("text frame", {10, 60, 210, 10}));
}

// A fixed document is seen through the same view each time, whatever came before it.
std::function<void(SimHost&)> Fixed(void (*build)(SimHost&)) {
    return [build](SimHost& host) {
        host.view().center = {0.0, 0.0};
        host.view().zoom = 1.0;
        build(host);
    };
}

} // namespace

std::vector<ValidationDocument> ValidationDocuments(uint64_t seed) {
    return {
        {"nothing selected", Fixed(NothingSelected)},
        {"one path", Fixed(OnePath)},
        {"a plain group", Fixed(PlainGroup)},
        {"a clipping group", Fixed(ClippingGroup)},
        {"nested groups holding a clipping group", Fixed(NestedGroupsWithClipping)},
        {"a text frame", Fixed(TextFrame)},
        {"drawn from seed " + std::to_string(seed),
         [seed](SimHost& host) { BuildValidationDocument(host, seed); }},
    };
}

std::vector<StepRecord> RunValidationSession(SimHost& host,
                                             const std::vector<ValidationDocument>& documents) {
    using Kind = PlannedStep::Kind;
    SessionPlan plan{{PlannedStep::Of(Kind::Startup),
                      PlannedStep::NotifyEachExcept(host::kApplicationShutdownNotifierKind)}};
    if (documents.empty()) {
        plan.steps.push_back(PlannedStep::Of(Kind::UpdateEach));
        plan.steps.push_back(PlannedStep::Of(Kind::ChooseEach));
    }
    for (const ValidationDocument& document : documents) {
        plan.steps.push_back(PlannedStep::Action([&document](SimHost& started) {
            started.document().Clear();
            document.build(started);
        }));
        plan.steps.push_back(PlannedStep::Of(Kind::UpdateEach));
        plan.steps.push_back(PlannedStep::Of(Kind::ChooseEach));
    }
    if (!host.module().inProcess()) {
        plan.steps.push_back(PlannedStep::Of(Kind::Unload));
        plan.steps.push_back(PlannedStep::Of(Kind::Reload));
        plan.steps.push_back(PlannedStep::Of(Kind::UpdateEach));
    }
    plan.steps.push_back(PlannedStep::NotifyEachOf(host::kApplicationShutdownNotifierKind));
    plan.steps.push_back(PlannedStep::Of(Kind::Shutdown));
    return RunSession(host, plan);
}

} // namespace simhost
