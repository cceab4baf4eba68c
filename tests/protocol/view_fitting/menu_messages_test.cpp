// The two menu messages: the state of "Snugview" follows the selection, and a chosen item runs
// its own command only.
#include <optional>
#include <ostream>
#include <string>

#include "tests/protocol/view_fitting/fit_session.h"

namespace viewfit_testing {
namespace {

enum class NamedItem { Fit, About };

struct UpdateCase {
    const char* name;
    bool somethingSelected;
    NamedItem named;
    // Unset: the host answers normally. Otherwise the update-flags query fails this way.
    std::optional<simhost::Outputs> flagsFail;
    // Unset: the host's flag sets follow the document. Otherwise they are these.
    std::optional<simhost::UpdateFlags> hostFlags;
    bool fitEnabled;
    Result result;

    friend void PrintTo(const UpdateCase& c, std::ostream* out) { *out << c.name; }
};

constexpr Result kFailed = simhost::kInjectedCallFailure;

const UpdateCase kUpdateCases[] = {
    {"NothingSelectedDisables", false, NamedItem::Fit, std::nullopt, std::nullopt, false, 0},
    {"SelectionEnables", true, NamedItem::Fit, std::nullopt, std::nullopt, true, 0},
    // Whichever item the host asks about, the fit command is the one that follows the selection.
    {"AboutItemNamedStillSetsTheFitItem", true, NamedItem::About, std::nullopt, std::nullopt, true,
     0},
    {"AboutItemNamedWithoutSelection", false, NamedItem::About, std::nullopt, std::nullopt, false,
     0},
    // The host's code is passed on; the state follows whatever the query left in the flags.
    {"FailedQueryThatWroteItsFlags", true, NamedItem::Fit, simhost::Outputs::Written, std::nullopt,
     true, kFailed},
    {"FailedQueryThatWroteNothing", true, NamedItem::Fit, simhost::Outputs::NotWritten,
     std::nullopt, false, kFailed},
    // Only the selected kinds that the document holds count: the two sets must share a bit.
    {"SelectedKindsOutsideTheDocumentDisable", true, NamedItem::Fit, std::nullopt,
     simhost::UpdateFlags{0x2, 0x4, 0}, false, 0},
    {"SelectedKindsInsideTheDocumentEnable", false, NamedItem::Fit, std::nullopt,
     simhost::UpdateFlags{0x6, 0x4, 0}, true, 0},
};

class MenuUpdate : public FitSession, public testing::WithParamInterface<UpdateCase> {};

TEST_P(MenuUpdate, FitItemFollowsTheSelection) {
    const UpdateCase& c = GetParam();
    host.document().AddPath("unselected", {0, 10, 10, 0});
    if (c.somethingSelected)
        host.document().Select(host.document().AddPath("selected", {20, 30, 30, 20}));
    simhost::MenuItem* fit = host.menus().ItemFromHandle(Item("Snugview"));
    simhost::MenuItem* about = host.menus().ItemFromHandle(Item("Snugview.."));
    ASSERT_NE(fit, nullptr);
    ASSERT_NE(about, nullptr);
    fit->enabled = !c.fitEnabled;
    if (c.flagsFail)
        host.faults().FailCall("MenuGetUpdateFlags", 1, kFailed, *c.flagsFail);
    host.menus().fixedUpdateFlags = c.hostFlags;

    EXPECT_EQ(host.MenuUpdate(c.named == NamedItem::Fit ? fit->handle() : about->handle()),
              c.result);

    EXPECT_EQ(fit->enabled, c.fitEnabled);
    EXPECT_TRUE(about->enabled);
    EXPECT_EQ(host.log().CountOf("MenuEnableItem") + host.log().CountOf("MenuDisableItem"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuUpdate, testing::ValuesIn(kUpdateCases),
                         [](const testing::TestParamInfo<UpdateCase>& info) {
                             return std::string(info.param.name);
                         });

enum class Chosen { Fit, About, Foreign };

struct GoCase {
    const char* name;
    Chosen chosen;
    bool fits;
    bool showsAbout;

    friend void PrintTo(const GoCase& c, std::ostream* out) { *out << c.name; }
};

class MenuGo : public FitSession, public testing::WithParamInterface<GoCase> {};

TEST_P(MenuGo, RunsOnlyTheChosenCommand) {
    const GoCase& c = GetParam();
    host.document().Select(host.document().AddPath("selected", {0, 100, 200, 0}));
    simhost::MenuGroup* view = host.menus().FindGroup("View");
    ASSERT_NE(view, nullptr);
    // Another plug-in's item in the same menu.
    const Handle foreign =
        host.menus().AddItem(*view, "Other", "Other", 1, reinterpret_cast<Handle>(0x5150)).handle();
    const Handle chosen = c.chosen == Chosen::Fit     ? Item("Snugview")
                          : c.chosen == Chosen::About ? Item("Snugview..")
                                                      : foreign;
    host.ClearRecords();

    EXPECT_EQ(host.MenuGo(chosen), 0);

    EXPECT_EQ(host.view().centersSet.size(), c.fits ? 1u : 0u);
    EXPECT_EQ(host.log().CountOf("MatchingFindArt"), c.fits ? 1u : 0u);
    EXPECT_EQ(host.messageBox().shown.size(), c.showsAbout ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuGo,
                         testing::Values(GoCase{"FitItem", Chosen::Fit, true, false},
                                         GoCase{"AboutItem", Chosen::About, false, true},
                                         GoCase{"ForeignItem", Chosen::Foreign, false, false}),
                         [](const testing::TestParamInfo<GoCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace viewfit_testing
