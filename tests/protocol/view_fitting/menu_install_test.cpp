// Start-up places "Snugview" in "View" and "Snugview.." in the maker's shared about submenu,
// creating that submenu only when no plug-in of the maker has yet.
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/protocol/view_fitting/fit_session.h"

namespace viewfit_testing {
namespace {

constexpr char kShared[] = "About Vellumtide Plugins";

struct InstallCase {
    const char* name;
    std::function<void(simhost::SimHost&)> prepare;
    std::vector<std::string> itemsAdded; // keys of this plug-in's items, in order of creation
    uint64_t addItemCalls;
    bool createsSharedGroup;

    friend void PrintTo(const InstallCase& c, std::ostream* out) { *out << c.name; }
};

const InstallCase kInstallCases[] = {
    {"SharedGroupAbsent", [](simhost::SimHost&) {}, {kShared, "Snugview..", "Snugview"}, 3, true},
    {"SharedGroupPresent",
     [](simhost::SimHost& host) { host.menus().AddGroup(kShared); },
     {"Snugview..", "Snugview"},
     2,
     false},
    {"SharedGroupPresentInAnotherLetterCase",
     [](simhost::SimHost& host) { host.menus().AddGroup("about VELLUMTIDE plugins"); },
     {kShared, "Snugview..", "Snugview"},
     3,
     true},
    // Without the parent the submenu cannot exist; the product's items are still attempted.
    {"ParentItemRefused",
     [](simhost::SimHost& host) { host.faults().FailCall("MenuAddItem", 1); },
     {"Snugview"},
     3,
     false},
    {"ParentLabelRefused",
     [](simhost::SimHost& host) { host.faults().FailCall("TextCreateFromBytes", 1); },
     {"Snugview"},
     2,
     false},
    // A search that fails counts as not found, so this plug-in makes the group itself.
    {"GroupSearchFails",
     [](simhost::SimHost& host) {
         host.menus().AddGroup(kShared);
         host.faults().FailCall("MenuGetGroupName", 1);
     },
     {kShared, "Snugview..", "Snugview"},
     3,
     true},
};

class MenuInstall : public FitSession, public testing::WithParamInterface<InstallCase> {
protected:
    void PrepareHost() override { GetParam().prepare(host); }
};

TEST_P(MenuInstall, PlacesTheItems) {
    const InstallCase& c = GetParam();
    std::vector<std::string> keys;
    for (const simhost::MenuItem* item : host.menus().items()) {
        if (item->plugin != host.pluginRef())
            continue;
        keys.push_back(item->key);
        EXPECT_EQ(item->label, item->key);
        if (item->key == kShared) {
            EXPECT_EQ(item->group->name, "About");
            EXPECT_EQ(item->options, 2);
        } else {
            EXPECT_EQ(item->group->name, item->key == "Snugview" ? "View" : kShared);
            EXPECT_EQ(item->options, 1);
        }
    }
    EXPECT_EQ(keys, c.itemsAdded);
    EXPECT_EQ(host.log().CountOf("MenuAddItem"), c.addItemCalls);

    ASSERT_EQ(host.log().CountOf("MenuAddSubmenuGroup"), c.createsSharedGroup ? 1u : 0u);
    if (c.createsSharedGroup) {
        const simhost::MenuItem* parent = host.menus().FindItem(kShared);
        ASSERT_NE(parent, nullptr);
        ASSERT_NE(parent->submenu, nullptr);
        EXPECT_EQ(parent->submenu->name, kShared);
        EXPECT_EQ(parent->submenu->options, 8);
        // With a group of that name made beforehand the host files the item under the first.
        const auto& groups = host.menus().groups();
        if (std::count_if(groups.begin(), groups.end(),
                          [](const simhost::MenuGroup* g) { return g->name == kShared; }) == 1) {
            const simhost::MenuItem* about = host.menus().FindItem("Snugview..");
            ASSERT_NE(about, nullptr);
            EXPECT_EQ(about->group, parent->submenu);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuInstall, testing::ValuesIn(kInstallCases),
                         [](const testing::TestParamInfo<InstallCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace viewfit_testing
