// Start-up, shut-down, unload, reload and the access lock of the framework, in process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/suite_pointers.h"
#include "plugin/plugin.h"
#include "plugin/result_codes.h"
#include "tests/unit/support/recording_host.h"

namespace {

using testing_support::RecordingHost;

// Counts the framework hooks a product can join the lifecycle with.
class HookedPlugin : public ai::Plugin {
public:
    HookedPlugin() : Plugin(reinterpret_cast<Handle>(0x9)) {}
    Result completeStartupResult = 0;
    int suitesReady = 0;
    int beforeUnload = 0;
    std::vector<ai::Plugin*> moduleInstances;

    Result CompleteStartup() override { return completeStartupResult; }
    Result OnSuitesReady() override {
        ++suitesReady;
        return 5; // ignored
    }
    Result OnBeforeUnload() override {
        ++beforeUnload;
        return 5; // ignored
    }
    Result SetModuleInstance(ai::Plugin* instance) override {
        moduleInstances.push_back(instance);
        return 5; // ignored
    }
};

class Lifecycle : public ::testing::Test {
protected:
    RecordingHost host;
    HookedPlugin plugin;
    MessageHeader header = testing_support::MakeHeader(host, reinterpret_cast<Handle>(0x9));
};

TEST_F(Lifecycle, StartupAcquiresNamesRegistersAndLocksInOrder) {
    ASSERT_EQ(plugin.OnStartup(&header), 0);

    ASSERT_EQ(host.acquired.size(), 93u);
    EXPECT_EQ(host.acquired.front(), "SP Access Suite");
    EXPECT_EQ(host.acquired.back(), "AI URL Suite");
    std::vector<std::string> after(host.calls.begin() + 93, host.calls.end());
    EXPECT_EQ(after,
              (std::vector<std::string>{
                  "PluginsSetName(Plugin)",
                  "NotifierAdd(Plugin App Started Notifier, AI Application Started Notifier)",
                  "NotifierAdd(Plugin Application Shutdown Notifier, AI Application "
                  "Shutdown Notifier)",
                  "AccessAcquirePlugin(0x9)"}));
    EXPECT_EQ(plugin.LockCount(), 1);
    EXPECT_EQ(plugin.suitesReady, 1);
    EXPECT_EQ(plugin.moduleInstances, std::vector<ai::Plugin*>{&plugin});

    plugin.OnShutdown(&header);
    EXPECT_EQ(host.released, host.acquired);
    EXPECT_EQ(plugin.Suites(), nullptr);
    EXPECT_EQ(plugin.moduleInstances.back(), nullptr);
}

struct EarlyStop {
    const char* failing;
    size_t failingCall;           // which call of it fails, from 1
    size_t callsAfterAcquisition; // calls made after the 93 acquisitions, the failing one included
};

// A failure stops start-up at once, and whatever the suites it had acquired are given back.
TEST_F(Lifecycle, AFailingStepStopsStartupAndReleasesTheSuites) {
    const EarlyStop cases[] = {{"PluginsSetName", 1, 1},
                               {"NotifierAdd", 1, 2},
                               {"NotifierAdd", 2, 3},
                               {"CompleteStartup", 1, 3}};
    for (const EarlyStop& stop : cases) {
        SCOPED_TRACE(std::string(stop.failing) + " #" + std::to_string(stop.failingCall));
        RecordingHost local;
        HookedPlugin fresh;
        MessageHeader message = testing_support::MakeHeader(local);
        if (std::string(stop.failing) == "CompleteStartup")
            fresh.completeStartupResult = 0x1234;
        else
            local.failOperation = stop.failing, local.failCode = 0x1234,
            local.failOnlyCall = stop.failingCall;

        EXPECT_EQ(fresh.OnStartup(&message), 0x1234);
        EXPECT_EQ(local.Count("SuiteAcquire"), 93u);
        EXPECT_EQ(local.calls.size() - 93 - 93, stop.callsAfterAcquisition);
        EXPECT_EQ(local.released, local.acquired);
        EXPECT_EQ(local.Count("AccessAcquirePlugin"), 0u);
        EXPECT_EQ(fresh.LockCount(), 0);
        EXPECT_EQ(fresh.Suites(), nullptr);
        EXPECT_EQ(fresh.moduleInstances.back(), nullptr);
        EXPECT_EQ(host::gAccessSuite, nullptr);
    }
}

TEST_F(Lifecycle, RefusedSuiteReleasesTheEarlierOnesInOrderAndNeverAsksForLaterOnes) {
    host.refuseSuite = "AI Document View Suite";
    host.refuseCode = 0x4E4F5045;
    // The host scribbles into the slot before refusing: that suite must not be released.
    host.refuseWrites = reinterpret_cast<const void*>(0xBAD);

    EXPECT_EQ(plugin.OnStartup(&header), 0x4E4F5045);
    ASSERT_EQ(host.acquired.size(), 7u + 43u);
    EXPECT_EQ(host.released, host.acquired);
    EXPECT_EQ(host.Count("SuiteAcquire"), 7u + 44u);
    EXPECT_EQ(host.Count("PluginsSetName"), 0u);
    EXPECT_EQ(host::gDocumentViewSuite, nullptr);
    EXPECT_EQ(plugin.Suites(), nullptr);
}

TEST_F(Lifecycle, RefusedBasicSuiteStopsBeforeTheMainTable) {
    host.refuseSuite = "AI Notifier Suite";
    host.refuseCode = 0x4E4F5045;
    EXPECT_EQ(plugin.OnStartup(&header), 0x4E4F5045);
    EXPECT_EQ(host.acquired, (std::vector<std::string>{"SP Access Suite", "SP Plug-ins Suite"}));
    EXPECT_EQ(host.released, host.acquired);
}

TEST_F(Lifecycle, UnloadThenReloadAcquiresAgainWithoutNameNotifiersOrLock) {
    ASSERT_EQ(plugin.OnStartup(&header), 0);
    ASSERT_EQ(plugin.OnUnload(&header), 0);
    EXPECT_EQ(plugin.Suites(), nullptr);
    EXPECT_EQ(plugin.beforeUnload, 1);
    EXPECT_EQ(plugin.moduleInstances.back(), nullptr);
    EXPECT_EQ(host.released.size(), 93u);

    host.calls.clear();
    ASSERT_EQ(plugin.OnReload(&header), 0);
    EXPECT_NE(plugin.Suites(), nullptr);
    EXPECT_EQ(plugin.suitesReady, 2);
    EXPECT_EQ(host.Count("SuiteAcquire"), 93u);
    EXPECT_EQ(host.calls.size(), 93u);
    EXPECT_EQ(plugin.LockCount(), 1);
    plugin.OnShutdown(&header);
}

TEST_F(Lifecycle, ReloadWithoutUnloadKeepsTheHolder) {
    ASSERT_EQ(plugin.OnStartup(&header), 0);
    host::SuiteHolder* holder = plugin.Suites();
    host.calls.clear();
    ASSERT_EQ(plugin.OnReload(&header), 0);
    EXPECT_EQ(plugin.Suites(), holder);
    EXPECT_TRUE(host.calls.empty());
    plugin.OnShutdown(&header);
    EXPECT_EQ(host.released.size(), 93u);
}

TEST_F(Lifecycle, FailedReloadLeavesThePluginUnloaded) {
    ASSERT_EQ(plugin.OnStartup(&header), 0);
    plugin.OnUnload(&header);
    host.refuseSuite = "AI Art Suite";
    host.refuseCode = 0x4E4F5045;
    EXPECT_EQ(plugin.OnReload(&header), 0x4E4F5045);
    EXPECT_EQ(plugin.Suites(), nullptr);
    EXPECT_EQ(host.released.size(), host.acquired.size());
}

TEST_F(Lifecycle, ShutdownWithoutSuitesOnlyClearsTheModuleInstance) {
    EXPECT_EQ(plugin.OnShutdown(&header), 0);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(plugin.moduleInstances, std::vector<ai::Plugin*>{nullptr});
}

TEST_F(Lifecycle, AccessLockAsksTheHostOnlyAtTheEdges) {
    ASSERT_EQ(plugin.OnStartup(&header), 0);
    host.calls.clear();

    EXPECT_EQ(plugin.Plugin::AdjustAccessLock(true), 0);
    EXPECT_EQ(plugin.LockCount(), 2);
    EXPECT_TRUE(host.calls.empty());

    plugin.Plugin::AdjustAccessLock(false);
    EXPECT_TRUE(host.calls.empty());
    plugin.Plugin::AdjustAccessLock(false);
    EXPECT_EQ(host.calls, std::vector<std::string>{"AccessReleasePlugin(0xacc)"});
    EXPECT_EQ(plugin.AccessRef(), nullptr);
    EXPECT_EQ(plugin.LockCount(), 0);

    host.calls.clear();
    EXPECT_EQ(plugin.Plugin::AdjustAccessLock(false), 0);
    EXPECT_EQ(plugin.LockCount(), 0);
    EXPECT_TRUE(host.calls.empty());
    plugin.OnShutdown(&header);
}

} // namespace
