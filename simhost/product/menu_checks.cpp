// snugview/menus, snugview/menu-state and snugview/about: where the product's items go, when
// the fit item is enabled, and what the about item shows and opens.
#include "simhost/product/about_judgement.h"
#include "simhost/product/about_shape.h"
#include "simhost/product/product_checks.h"
#include "simhost/protocol_checks/check_support.h"
#include "simhost/session/session_runner.h"
#include "simhost/text/number_text.h"

namespace simhost {

namespace {

// ----- snugview/menus
// Holds the module to the product's menu places as its description fixes them, names and all:
// "Snugview" in the host's "View" group; "Snugview.." in the group "About Vellumtide Plugins",
// which the module makes (an item of that name under "About", with the group as its submenu)
// only when no group of exactly that name, letter case included, exists at start-up.

struct MenuSituation {
    const char* name;
    // The groups and items other plug-ins made before this one starts.
    void (*prepare)(Menus& menus);
    bool sharedGroupThere; // a group named exactly kSharedAboutGroup exists before start-up
};

void NothingBefore(Menus&) {}

// Another of the maker's plug-ins started first and made the shared submenu.
void SharedSubmenuThere(Menus& menus) {
    MenuGroup* about = menus.FindGroup("About");
    MenuItem& parent = menus.AddItem(*about, kSharedAboutGroup, kSharedAboutGroup, 2, nullptr);
    menus.AddSubmenuGroup(kSharedAboutGroup, 8, parent);
}

// A group whose name differs from the shared one in letter case only: not the shared one.
void OtherCaseThere(Menus& menus) {
    menus.AddGroup("about vellumtide plugins");
}

const MenuSituation kMenuSituations[] = {
    {"no shared submenu before start-up", NothingBefore, false},
    {"the shared submenu made by another plug-in", SharedSubmenuThere, true},
    {"a group \"about vellumtide plugins\" (another letter case) before start-up", OtherCaseThere,
     false},
};

size_t ItemsLabelled(SimHost& host, const std::string& label) {
    size_t count = 0;
    for (const MenuItem* item : ModuleMenuItems(host))
        count += item->label == label ? 1 : 0;
    return count;
}

void JudgeMenus(SimHost& host, const MenuSituation& situation, std::vector<std::string>& problems) {
    const MenuItem* fit = ProductItem(host, kFitItemLabel);
    if (fit->group == nullptr || fit->group->name != "View")
        problems.push_back(std::string("\"") + kFitItemLabel + "\" is in the group " +
                           Quoted(fit->group != nullptr ? fit->group->name : "") +
                           "; expected \"View\"");
    const size_t parents = ItemsLabelled(host, kSharedAboutGroup);
    const size_t expectedParents = situation.sharedGroupThere ? 0 : 1;
    if (parents != expectedParents)
        problems.push_back("the module added " + CountOf(parents, "item") + " " +
                           Quoted(kSharedAboutGroup) + "; expected " +
                           std::to_string(expectedParents) + ": only a group named exactly " +
                           Quoted(kSharedAboutGroup) + " is the shared submenu");
    const MenuItem* about = ProductItem(host, kAboutItemLabel);
    if (about == nullptr) {
        problems.push_back(std::string("no item ") + Quoted(kAboutItemLabel) +
                           " was added; expected it in the group " + Quoted(kSharedAboutGroup));
        return;
    }
    const MenuGroup* group = about->group;
    if (group == nullptr || group->name != kSharedAboutGroup) {
        problems.push_back(Quoted(kAboutItemLabel) + " is in the group " +
                           Quoted(group != nullptr ? group->name : "") + "; expected " +
                           Quoted(kSharedAboutGroup));
        return;
    }
    const MenuItem* parent = group->parentItem;
    if (parent == nullptr || parent->label != kSharedAboutGroup || parent->group == nullptr ||
        parent->group->name != "About")
        problems.push_back(std::string("the group ") + Quoted(kSharedAboutGroup) +
                           " is not the submenu of an item " + Quoted(kSharedAboutGroup) +
                           " in \"About\"");
}

CheckFindings MenuPlaces(const CheckOptions& options, const SweepProgress&) {
    return ForSnugview(options, [&options](CheckFindings& findings) {
        for (const MenuSituation& situation : kMenuSituations) {
            SimHost host;
            situation.prepare(host.menus());
            CheckFindings found;
            if (StartProduct(host, options, found)) {
                if (ProductItem(host, kFitItemLabel) == nullptr)
                    found.problems.push_back(std::string("no item ") + Quoted(kFitItemLabel) +
                                             " was added");
                else
                    JudgeMenus(host, situation, found.problems);
                StopProduct(host);
            }
            AddProblems(findings, found.problems, std::string("with ") + situation.name + ": ");
        }
    });
}

// ----- snugview/menu-state
// Holds the module to the description's update rule: "Snugview" enabled exactly while the kinds
// of art in the document and the kinds selected share a bit, whichever item the update names;
// "Snugview.." never disabled.

bool FitShouldBeEnabled(const Document& document) {
    const UpdateFlags flags = ComputeUpdateFlags(document);
    return (flags.inDocument & flags.selected) != 0;
}

// Sends an update naming item and compares the items' state with what the selection asks for.
void UpdateAndJudge(SimHost& host, MenuItem& named, std::vector<std::string>& problems) {
    host.MenuUpdate(named.handle());
    const MenuItem* fit = ProductItem(host, kFitItemLabel);
    const MenuItem* about = ProductItem(host, kAboutItemLabel);
    const bool expected = FitShouldBeEnabled(host.document());
    const std::string when = "after an update naming " + Quoted(named.label) + " with " +
                             CountOf(host.document().CountSelected(), "object") + " selected, ";
    auto state = [](bool enabled) { return enabled ? "enabled" : "disabled"; };
    if (fit->enabled != expected)
        problems.push_back(when + Quoted(kFitItemLabel) + " is " + state(fit->enabled) +
                           "; expected " + state(expected) +
                           ": the fit item follows the selection, whichever item the update "
                           "names");
    if (about != nullptr && !about->enabled)
        problems.push_back(when + Quoted(kAboutItemLabel) +
                           " is disabled; the about item is never disabled");
}

CheckFindings MenuState(const CheckOptions& options, const SweepProgress&) {
    return ForSnugview(options, [&options](CheckFindings& findings) {
        ForEachDocument(options, findings, [](SimHost& host, CheckFindings& found) {
            // The module is loaded and the document built; the session starts here.
            const std::vector<Art*> selection = host.document().Selection();
            const std::vector<StepRecord> steps = RunSession(
                host,
                SessionPlan{{PlannedStep::Of(PlannedStep::Kind::Startup),
                             PlannedStep::NotifyEachOf(host::kApplicationStartedNotifierKind)}});
            if (steps.front().result != 0) {
                found.problems.push_back("start-up answered " + FormatResult(steps.front().result));
                return;
            }
            MenuItem* fit = ProductItem(host, kFitItemLabel);
            MenuItem* about = ProductItem(host, kAboutItemLabel);
            std::vector<MenuItem*> fitFirst{fit};
            if (about != nullptr)
                fitFirst.push_back(about);
            const std::vector<MenuItem*> aboutFirst(fitFirst.rbegin(), fitFirst.rend());
            // Nothing selected, then the document's selection, then nothing again; each time
            // every item named in turn, in an order that leaves the fit item's last state set
            // by an update naming the other item.
            host.document().ClearSelection();
            for (MenuItem* item : fitFirst)
                UpdateAndJudge(host, *item, found.problems);
            for (Art* art : selection)
                host.document().Select(*art);
            for (MenuItem* item : aboutFirst)
                UpdateAndJudge(host, *item, found.problems);
            host.document().ClearSelection();
            for (MenuItem* item : fitFirst)
                UpdateAndJudge(host, *item, found.problems);
            StopProduct(host);
        });
    });
}

// ----- snugview/about
// Holds the module to the about box's shape: one message of three lines, then the product's
// page opened once when the host can open pages and never when it cannot (about_shape.h); the
// wording is the maker's.

std::string QuotedList(const std::vector<std::string>& texts) {
    std::string list;
    for (const std::string& text : texts)
        list += (list.empty() ? "" : ", ") + Quoted(text);
    return list;
}

CheckFindings About(const CheckOptions& options, const SweepProgress&) {
    return ForSnugview(options, [&options](CheckFindings& findings) {
        for (const bool pages : {true, false}) {
            SimHost host;
            host.url().available = pages;
            CheckFindings found;
            if (StartProduct(host, options, found)) {
                MenuItem* about = ProductItem(host, kAboutItemLabel);
                if (about == nullptr) {
                    found.problems.push_back(std::string("no item ") + Quoted(kAboutItemLabel) +
                                             " to choose");
                } else {
                    host.MenuGo(about->handle());
                    JudgeAbout(host, pages, found.problems);
                }
                StopProduct(host);
            }
            AddProblems(findings, found.problems,
                        pages ? "with pages available: " : "with no pages available: ");
        }
    });
}

} // namespace

void JudgeAbout(const SimHost& host, bool pages, std::vector<std::string>& problems) {
    const std::vector<std::string>& shown = host.messageBox().shown;
    if (shown.size() != 1)
        problems.push_back("the about item showed " + CountOf(shown.size(), "message") +
                           (shown.empty() ? "" : ": " + QuotedList(shown)) +
                           "; expected one message of " + kAboutTextShape);
    else if (const std::optional<std::string> textProblem = AboutTextProblem(shown.front()))
        problems.push_back("the about item showed " + Quoted(shown.front()) + ": " + *textProblem +
                           "; expected " + kAboutTextShape);
    const std::vector<std::string>& opened = host.url().pagesOpened;
    const size_t expected = pages ? 1 : 0;
    if (opened.size() != expected) {
        problems.push_back(
            "the about item opened " + CountOf(opened.size(), "page") +
            (opened.empty() ? "" : ": " + QuotedList(opened)) + "; expected " +
            (pages ? std::string("one, ") + kProductPageShape : std::string("none")));
        return;
    }
    if (!pages)
        return;
    if (const std::optional<std::string> pageProblem = ProductPageProblem(opened.front()))
        problems.push_back("the about item opened " + Quoted(opened.front()) + ": " + *pageProblem +
                           "; expected " + kProductPageShape);
}

void AddMenuChecks(std::vector<ValidatorCheck>& checks) {
    checks.push_back({"snugview/menus",
                      "the Snugview item in View; Snugview.. in the maker's shared submenu, made "
                      "only when no group of exactly its name exists",
                      false, MenuPlaces, kSkippedWhenNotTheProduct});
    checks.push_back({"snugview/menu-state",
                      "Snugview enabled exactly while something is selected, whichever item an "
                      "update names; Snugview.. never disabled",
                      false, MenuState, kSkippedWhenNotTheProduct});
    checks.push_back({"snugview/about",
                      "Snugview.. shows the about message, then opens the product page exactly "
                      "when pages can be opened",
                      false, About, kSkippedWhenNotTheProduct});
}

} // namespace simhost
