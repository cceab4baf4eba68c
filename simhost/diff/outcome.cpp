// What the user saw, before what the module did: whether the sessions ran on the same scene, then
// the final view, the fit, the menus, what was shown and opened, the balance, the violations and
// the exit status, each "same" or what changed. A module that makes a hundred other host calls
// and leaves all of these alike has changed how, not what.
#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "simhost/diff/diff_sections.h"
#include "simhost/diff/value_text.h"
#include "simhost/text/printable_text.h"

namespace simhost::diff {

namespace {

// Changes listed in one row before the rest are counted.
constexpr size_t kRowChanges = 4;

using Renamed = std::pair<const char*, const char*>; // trace path, what a user calls it

// The facts named in names, under those names, in the order of names.
std::vector<Fact> UserFacts(const std::vector<Fact>& facts, std::span<const Renamed> names) {
    std::vector<Fact> chosen;
    for (const Renamed& renamed : names) {
        const auto found = std::find_if(facts.begin(), facts.end(), [&](const Fact& fact) {
            return fact.path == renamed.first;
        });
        if (found != facts.end())
            chosen.push_back(Fact{renamed.second, found->text, std::nullopt});
    }
    return chosen;
}

// The changes of a row, each without the row's name where it begins with it: the row "exit
// status" reads "0 -> 1", not "exit status exit status 0 -> 1".
std::string Listed(std::string_view row, const std::vector<std::string>& changes) {
    std::string text;
    for (size_t i = 0; i < changes.size() && i < kRowChanges; ++i)
        text.append(i == 0 ? "" : "; ").append(WithoutName(row, changes[i]));
    if (changes.size() > kRowChanges)
        text.append("; and ").append(std::to_string(changes.size() - kRowChanges)).append(" more");
    return text;
}

const DiffSection& Section(const TraceDiff& diff, std::string_view title) {
    return *std::find_if(diff.sections.begin(), diff.sections.end(),
                         [&](const DiffSection& section) { return section.title == title; });
}

OutcomeRow FromSection(const char* what, const DiffSection& section) {
    return {what, section.summary, Listed(what, section.changes)};
}

OutcomeRow FinalView(const SessionRecord& a, const SessionRecord& b,
                     const Correspondence& correspondence) {
    static constexpr std::array<Renamed, 3> kNames = {
        {{"after.center", "centre"}, {"after.zoom", "zoom"}, {"after.visible", "visible"}}};
    const DiffSection facts =
        CompareFacts("", UserFacts(a.views, kNames), UserFacts(b.views, kNames), correspondence);
    return {"final view", "same", Listed("final view", facts.changes)};
}

OutcomeRow Fit(const SessionRecord& a, const SessionRecord& b,
               const Correspondence& correspondence) {
    if (!a.fitRead || !b.fitRead) {
        if (a.fitRead == b.fitRead)
            return {"fit", "same (none in either)", ""};
        return {"fit", "", a.fitRead ? "made in A only" : "made in B only"};
    }
    static constexpr std::array<Renamed, 7> kNames = {{{"fittedTo.rect", "fitted to"},
                                                       {"fittedTo.margin", "margin"},
                                                       {"center.point", "centre"},
                                                       {"zoom.requested", "zoom asked"},
                                                       {"zoom.now", "zoom"},
                                                       {"zoom.heldAtLimit", "held at a limit"},
                                                       {"targetCount", "objects fitted"}}};
    const DiffSection facts =
        CompareFacts("", UserFacts(a.fit, kNames), UserFacts(b.fit, kNames), correspondence);
    return {"fit", "same", Listed("fit", facts.changes)};
}

// The document and the window the sessions ran on: not what the module did.
bool ScenesDiffer(const SessionRecord& a, const SessionRecord& b, const TraceDiff& diff,
                  const Correspondence& correspondence) {
    if (!Section(diff, "Document").changes.empty())
        return true;
    static constexpr std::array<Renamed, 4> kNames = {{{"window", "window"},
                                                       {"zoomLimits", "zoom limits"},
                                                       {"before.center", "centre"},
                                                       {"before.zoom", "zoom"}}};
    return !CompareFacts("", UserFacts(a.views, kNames), UserFacts(b.views, kNames), correspondence)
                .changes.empty();
}

std::string ObjectCount(const SessionRecord& record) {
    for (const Fact& fact : record.document) {
        if (fact.path == "objectCount")
            return fact.text + (fact.text == "1" ? " object" : " objects");
    }
    return std::to_string(record.objects.size()) + " objects";
}

} // namespace

void DescribeOutcome(const SessionRecord& a, const SessionRecord& b,
                     const Correspondence& correspondence, TraceDiff& diff) {
    diff.scenesDiffer = ScenesDiffer(a, b, diff, correspondence);
    diff.scene = diff.scenesDiffer
                     ? "Scenes differ: A ran on " + PrintableText(a.run.scene) + " (" +
                           ObjectCount(a) + "), B on " + PrintableText(b.run.scene) + " (" +
                           ObjectCount(b) + "), so the sessions answer different questions"
                     : "Scene: the same in both (" + ObjectCount(a) + ")";
    diff.outcome = {FinalView(a, b, correspondence),
                    Fit(a, b, correspondence),
                    FromSection("menus", Section(diff, "Menus")),
                    FromSection("messages shown", Section(diff, "Messages shown")),
                    FromSection("pages opened", Section(diff, "Pages opened")),
                    FromSection("balance", Section(diff, "Balance")),
                    FromSection("violations", Section(diff, "Violations")),
                    FromSection("exit status", Section(diff, "Exit status"))};
}

} // namespace simhost::diff
