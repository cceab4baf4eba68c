// Unload and reload: the suites go back with the code, the instance waits in the host's slot,
// and after the code has really left the process and come back the module picks up again
// without registering itself a second time.
#include <gtest/gtest.h>

#include "support/module_host.h"

namespace protocol {
namespace {

using simhost::kGrantedSuiteCount;

class UnloadReload : public ModuleHostTest {
protected:
    void SetUp() override {
        ModuleHostTest::SetUp();
        ASSERT_EQ(host.Startup(), 0);
        ASSERT_EQ(host.ApplicationStarted(), 0);
        fitItem = host.menus().FindItem("Snugview");
        ASSERT_NE(fitItem, nullptr);
    }

    simhost::MenuItem* fitItem = nullptr;
};

TEST_F(UnloadReload, UnloadReleasesEverySuiteInTableOrderAndKeepsTheInstance) {
    void* instance = host.instanceSlot();

    EXPECT_EQ(host.Send("SP Access", "Unload"), 0);

    EXPECT_EQ(Named(host.suiteReleases()), GrantedRange(0, kGrantedSuiteCount));
    EXPECT_EQ(host.instanceSlot(), instance);
    EXPECT_TRUE(host.violations().empty()) << host.violations().front();
}

TEST_F(UnloadReload, MessagesAfterUnloadDoNotReachTheInstance) {
    ASSERT_EQ(host.Send("SP Access", "Unload"), 0);
    host.document().Select(host.document().AddPath("p", {0, 10, 10, 0}));
    const uint64_t callsBefore = host.log().totalCalls();

    EXPECT_EQ(host.MenuGo(fitItem->handle()), 0);
    EXPECT_EQ(host.MenuUpdate(fitItem->handle()), 0);
    EXPECT_EQ(host.ApplicationStarted(), 0);

    EXPECT_EQ(host.log().totalCalls(), callsBefore);
    EXPECT_TRUE(host.view().centersSet.empty());
    EXPECT_EQ(host.Shutdown(), 0);
    EXPECT_TRUE(host.lastBalance().ok) << host.lastBalance().problems.front();
}

TEST_F(UnloadReload, ReloadsFromFreshlyLoadedCodeWithoutRegisteringAgain) {
    if (host.module().inProcess())
        GTEST_SKIP() << "in-process module: no code to unload";
    const uint64_t namesBefore = host.log().CountOf("PluginsSetName");
    const uint64_t notifiersBefore = host.log().CountOf("NotifierAdd");
    const uint64_t accessBefore = host.log().CountOf("AccessAcquirePlugin");
    void* instance = host.instanceSlot();

    ASSERT_EQ(host.Unload(), 0);
    // The loader itself says the code is gone, so what answers next comes from a new load.
    EXPECT_FALSE(host.module().IsResident());
    EXPECT_EQ(host.module().unloads(), 1u);

    ASSERT_EQ(host.Reload(), 0);
    EXPECT_TRUE(host.module().IsResident());
    EXPECT_EQ(host.module().loads(), 2u);
    EXPECT_EQ(host.instanceSlot(), instance);
    EXPECT_EQ(Named(host.suiteAcquisitions(), kGrantedSuiteCount),
              GrantedRange(0, kGrantedSuiteCount));
    EXPECT_EQ(host.log().CountOf("PluginsSetName"), namesBefore);
    EXPECT_EQ(host.log().CountOf("NotifierAdd"), notifiersBefore);
    EXPECT_EQ(host.log().CountOf("AccessAcquirePlugin"), accessBefore);

    // The rebound instance answers with the new code: the command follows the selection.
    EXPECT_EQ(host.MenuUpdate(fitItem->handle()), 0);
    EXPECT_FALSE(fitItem->enabled);
    host.document().Select(host.document().AddPath("p", {0, 10, 10, 0}));
    EXPECT_EQ(host.MenuUpdate(fitItem->handle()), 0);
    EXPECT_TRUE(fitItem->enabled);

    EXPECT_EQ(host.Shutdown(), 0);
    EXPECT_EQ(host.suiteReleases().size(), 2 * kGrantedSuiteCount);
    EXPECT_TRUE(host.violations().empty()) << host.violations().front();
    EXPECT_TRUE(host.lastBalance().ok) << host.lastBalance().problems.front();
}

TEST_F(UnloadReload, ReloadWhileRunningAsksTheHostForNothing) {
    const uint64_t callsBefore = host.log().totalCalls();

    EXPECT_EQ(host.Send("SP Access", "Reload"), 0);

    EXPECT_EQ(host.log().totalCalls(), callsBefore);
    EXPECT_EQ(host.Shutdown(), 0);
    EXPECT_TRUE(host.lastBalance().ok) << host.lastBalance().problems.front();
}

} // namespace
} // namespace protocol
