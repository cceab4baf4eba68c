// The validator's list of checks: the order its groups run in, finding a check by its whole
// name, each check's group, and `--list --json` as the exact text a script reads.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "simhost/validator/check_catalogue.h"

namespace simhost_self {
namespace {

// The cheap checks of the protocol first, the long sweeps after them, the product's own checks,
// and the random sequences last.
TEST(CheckCatalogue, RunsItsGroupsInTheirOrder) {
    std::vector<std::string> groups;
    for (const simhost::ValidatorCheck& check : simhost::ValidatorChecks()) {
        const std::string group = simhost::CheckGroup(check.name);
        if (groups.empty() || groups.back() != group)
            groups.push_back(group);
    }

    EXPECT_EQ(groups, (std::vector<std::string>{"lifecycle", "refuse-suite", "fault-sweep",
                                                "snugview", "failure-report", "sequence"}));
    EXPECT_EQ(simhost::ValidatorChecks().front().name, "lifecycle/startup-shutdown");
}

TEST(CheckCatalogue, FindsACheckByItsWholeNameOnly) {
    const simhost::ValidatorCheck* found = simhost::FindValidatorCheck("fault-sweep/persistent");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "fault-sweep/persistent");
    EXPECT_TRUE(found->sweep);
    for (const char* name : {"fault-sweep", "fault-sweep/persisten", "Fault-sweep/persistent", ""})
        EXPECT_EQ(simhost::FindValidatorCheck(name), nullptr) << name;
}

TEST(CheckCatalogue, GroupIsTheNameUpToItsFirstSlash) {
    const std::pair<const char*, const char*> cases[] = {
        {"lifecycle/menu-go", "lifecycle"},
        {"refuse-suite/AI Art Suite", "refuse-suite"},
        {"a/b/c", "a"},
        {"solo", "solo"},
        {"/lead", ""},
    };
    for (const auto& [name, group] : cases)
        EXPECT_EQ(simhost::CheckGroup(name), group) << name;
}

simhost::ValidatorCheck Described(const char* name, bool sweep, const char* skippedWhen) {
    return {name, std::string("what ") + name + " does", sweep, nullptr, skippedWhen};
}

TEST(CheckCatalogue, ListsEachCheckOnALineOfItsOwn) {
    const simhost::ValidatorCheck judged = Described("lifecycle/unload", false, "");
    const simhost::ValidatorCheck swept =
        Described("fault-sweep/x", true, "no host call \"could\" be failed");
    std::ostringstream out;

    simhost::WriteCheckList({&judged, &swept}, out);

    EXPECT_EQ(out.str(),
              "[\n"
              "  {\"name\":\"lifecycle/unload\",\"group\":\"lifecycle\",\"description\":\"what "
              "lifecycle/unload does\",\"sweep\":false,\"skippedWhen\":null},\n"
              "  {\"name\":\"fault-sweep/x\",\"group\":\"fault-sweep\",\"description\":\"what "
              "fault-sweep/x does\",\"sweep\":true,\"skippedWhen\":\"no host call \\\"could\\\" "
              "be failed\"}\n"
              "]\n");
}

TEST(CheckCatalogue, ListsNoCheckAsAnEmptyArray) {
    std::ostringstream out;

    simhost::WriteCheckList({}, out);

    EXPECT_EQ(out.str(), "[]\n");
}

} // namespace
} // namespace simhost_self
