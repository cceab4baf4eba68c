// A suite the host will not grant: start-up fails with the host's code, gives back what it had
// in table order, asks for nothing after the refused suite, and leaves no instance. The
// failure alert then borrows the user suite, unless the code is one it keeps silent.
#include <gtest/gtest.h>

#include "support/module_host.h"

namespace protocol {
namespace {

struct RefusalCase {
    const char* label;
    const char* suite;
    Result code;
    bool alertShown; // a code the failure alert does not keep silent
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.label;
}

class RefusedSuite : public ModuleHostTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedSuite, EndsStartupWithTheHostsCodeAndUndoesItInTableOrder) {
    const RefusalCase& c = GetParam();
    const size_t refused = GrantedIndex(c.suite);
    host.faults().RefuseSuite(c.suite, c.code);

    EXPECT_EQ(host.Startup(), c.code);

    EXPECT_TRUE(host.faults().fired());
    EXPECT_EQ(host.instanceSlot(), nullptr);
    // Requested up to and including the refused suite, and nothing of the table after it.
    EXPECT_EQ(Named(host.suiteAcquisitions(), 0, refused + 1), GrantedRange(0, refused + 1));
    EXPECT_EQ(host.suiteAcquisitions().at(refused).result, c.code);
    EXPECT_EQ(Named(host.suiteReleases(), 0, refused), GrantedRange(0, refused));

    // After the table: the failure alert's own acquisition of the user suite, or nothing.
    const std::vector<NamedSuite> alert =
        c.alertShown ? std::vector<NamedSuite>{{"AI User Suite", 21}} : std::vector<NamedSuite>{};
    EXPECT_EQ(Named(host.suiteAcquisitions(), refused + 1), alert);
    EXPECT_EQ(Named(host.suiteReleases(), refused), alert);

    for (const char* operation :
         {"PluginsSetName", "NotifierAdd", "AccessAcquirePlugin", "MenuAddItem"})
        EXPECT_EQ(host.log().CountOf(operation), 0u) << operation;
    EXPECT_TRUE(host.violations().empty()) << host.violations().front();
    EXPECT_TRUE(simhost::JudgeBalance(host).ok) << simhost::JudgeBalance(host).problems.front();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSuite,
    ::testing::Values(
        RefusalCase{"FrameworkSuiteNotFound", "AI Notifier Suite", simhost::kSuiteNotFound, false},
        RefusalCase{"FrameworkSuiteRefused", "AI Notifier Suite", simhost::kInjectedRefusal, true},
        RefusalCase{"MainSuiteNotFound", "AI Document View Suite", simhost::kSuiteNotFound, false},
        RefusalCase{"MainSuiteRefused", "AI Document View Suite", simhost::kInjectedRefusal, true}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.label; });

} // namespace
} // namespace protocol
