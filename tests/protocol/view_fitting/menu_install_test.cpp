// Start-up places "Snugview" in "View" and "Snugview.." in the maker's shared about submenu,
// creating that submenu only when no plug-in of the maker has yet.
#include <algorithm>
#include <cstdint>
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
    // The groups whose names the search read, in order: every one of the host's own groups
    // first or not, then these. The search ends at the shared group when it finds it.
    bool readsAllHostGroups;
    std::vector<std::string> groupsRead;

    friend void PrintTo(const InstallCase& c, std::ostream* out) { *out << c.name; }
};

const InstallCase kInstallCases[] = {
    {"SharedGroupAbsent",
     [](simhost::SimHost&) {},
     {kShared, "Snugview..", "Snugview"},
     3,
     true,
     true,
     {}},
    {"SharedGroupPresent",
     [](simhost::SimHost& host) { host.menus().AddGroup(kShared); },
     {"Snugview..", "Snugview"},
     2,
     false,
     true,
     {kShared}},
    // Found early, the group ends the search: the groups after it are not asked about.
    {"SharedGroupListedFirst",
     [](simhost::SimHost& host) { host.menus().InsertGroup(0, kShared); },
     {"Snugview..", "Snugview"},
     2,
     false,
     false,
     {kShared}},
    {"SharedGroupListedSecond",
     [](simhost::SimHost& host) { host.menus().InsertGroup(1, kShared); },
     {"Snugview..", "Snugview"},
     2,
     false,
     false,
     {"File", kShared}},
    {"SharedGroupPresentInAnotherLetterCase",
     [](simhost::SimHost& host) { host.menus().AddGroup("about VELLUMTIDE plugins"); },
     {kShared, "Snugview..", "Snugview"},
     3,
     true,
     true,
     {"about VELLUMTIDE plugins"}},
    // Without the parent the submenu cannot exist; the product's items are still attempted.
    {"ParentItemRefused",
     [](simhost::SimHost& host) { host.faults().FailCall("MenuAddItem", 1); },
     {"Snugview"},
     3,
     false,
     true,
     {}},
    {"ParentLabelRefused",
     [](simhost::SimHost& host) { host.faults().FailCall("TextCreateFromBytes", 1); },
     {"Snugview"},
     2,
     false,
     true,
     {}},
    // A search that fails counts as not found, so this plug-in makes the group itself.
    {"GroupSearchFails",
     [](simhost::SimHost& host) {
         host.menus().AddGroup(kShared);
         host.faults().FailCall("MenuGetGroupName", 1);
     },
     {kShared, "Snugview..", "Snugview"},
     3,
     true,
     false,
     {"File"}},
};

class MenuInstall : public FitSession, public testing::WithParamInterface<InstallCase> {
protected:
    void PrepareHost() override { GetParam().prepare(host); }

    // The group each MenuGetGroupName call named, in call order.
    std::vector<std::string> GroupsRead() {
        std::vector<std::string> names;
        for (const simhost::CallRecord& call : host.log().CallsOf("MenuGetGroupName")) {
            const simhost::MenuGroup* group =
                call.passed.empty() || call.passed[0].kind != simhost::ValueKind::Handle
                    ? nullptr
                    : host.menus().GroupFromHandle(call.passed[0].handle);
            names.push_back(group != nullptr ? group->name : "(not a group)");
        }
        return names;
    }

    std::vector<int64_t> GroupIndicesAsked() {
        std::vector<int64_t> indices;
        for (const simhost::CallRecord& call : host.log().CallsOf("MenuGetNthGroup"))
            indices.push_back(call.passed.empty() ? -1 : call.passed[0].integer);
        return indices;
    }
};

TEST_P(MenuInstall, SearchesTheGroupsInOrderUpToTheSharedOne) {
    const InstallCase& c = GetParam();
    std::vector<std::string> groupsRead;
    if (c.readsAllHostGroups)
        groupsRead = simhost::kHostMenuGroups;
    groupsRead.insert(groupsRead.end(), c.groupsRead.begin(), c.groupsRead.end());
    std::vector<int64_t> inOrder(groupsRead.size());
    for (size_t i = 0; i < inOrder.size(); ++i)
        inOrder[i] = static_cast<int64_t>(i);

    EXPECT_EQ(host.log().CountOf("MenuCountGroups"), 1u);
    EXPECT_EQ(GroupIndicesAsked(), inOrder);
    EXPECT_EQ(GroupsRead(), groupsRead);
}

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
