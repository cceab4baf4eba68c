// Start-up and shut-down as the host sees them: which suites, in which order, at which
// versions; the name, the two notifiers and the access lock; the balance at the end.
#include <gtest/gtest.h>

#include "support/module_host.h"

namespace protocol {
namespace {

using simhost::kGrantedSuiteCount;

class StartupShutdown : public ModuleHostTest {};

TEST_F(StartupShutdown, AcquiresEverySuiteOnceInTableOrderAtItsVersion) {
    ASSERT_EQ(host.Startup(), 0);

    EXPECT_EQ(Named(host.suiteAcquisitions()), GrantedRange(0, kGrantedSuiteCount));
    for (const simhost::SuiteEvent& event : host.suiteAcquisitions())
        EXPECT_EQ(event.result, 0) << event.name;
    EXPECT_TRUE(host.suiteReleases().empty());
    EXPECT_NE(host.instanceSlot(), nullptr);
    EXPECT_TRUE(host.violations().empty()) << host.violations().front();
}

TEST_F(StartupShutdown, NamesThePluginAddsBothNotifiersAndTakesTheAccessLockOnce) {
    ASSERT_EQ(host.Startup(), 0);
    ASSERT_EQ(host.ApplicationStarted(), 0);

    const simhost::PluginRegistry& plugins = host.plugins();
    EXPECT_EQ(plugins.namesSet, std::vector<std::string>{"Snugview"});
    ASSERT_EQ(plugins.notifiers().size(), 2u);
    EXPECT_EQ(plugins.notifiers()[0]->name, "Snugview App Started Notifier");
    EXPECT_EQ(plugins.notifiers()[0]->kind, "AI Application Started Notifier");
    EXPECT_EQ(plugins.notifiers()[1]->name, "Snugview Application Shutdown Notifier");
    EXPECT_EQ(plugins.notifiers()[1]->kind, "AI Application Shutdown Notifier");
    for (const auto& notifier : plugins.notifiers())
        EXPECT_EQ(notifier->plugin, host.pluginRef());
    // The application-started notification counts the lock up without asking the host again.
    EXPECT_EQ(plugins.accessAcquisitions, 1u);
    EXPECT_EQ(plugins.accessHeld(), 1u);
    EXPECT_EQ(host.log().CountOf("AccessReleasePlugin"), 0u);
    EXPECT_TRUE(host.violations().empty()) << host.violations().front();
}

TEST_F(StartupShutdown, NotifierMessagesRunInsideOneApplicationContext) {
    ASSERT_EQ(host.Startup(), 0);
    ASSERT_EQ(host.ApplicationStarted(), 0);
    ASSERT_EQ(host.NotifyKind("AI Application Shutdown Notifier"), 0);

    EXPECT_EQ(host.plugins().contextPushes, 2u);
    EXPECT_EQ(host.plugins().contextPops, 2u);
    EXPECT_EQ(host.plugins().contextsOpen(), 0u);
}

TEST_F(StartupShutdown, ReleasesEverySuiteOnceInTableOrderAndLeavesTheHostBalanced) {
    ASSERT_EQ(host.Startup(), 0);
    ASSERT_EQ(host.ApplicationStarted(), 0);
    ASSERT_EQ(host.MenuUpdate(), 0);
    ASSERT_EQ(host.Shutdown(), 0);

    EXPECT_EQ(host.suiteAcquisitions().size(), kGrantedSuiteCount);
    EXPECT_EQ(Named(host.suiteReleases()), GrantedRange(0, kGrantedSuiteCount));
    for (const simhost::SuiteEvent& event : host.suiteReleases())
        EXPECT_EQ(event.result, 0) << event.name;
    EXPECT_EQ(host.instanceSlot(), nullptr);
    EXPECT_TRUE(host.violations().empty()) << host.violations().front();
    EXPECT_TRUE(host.lastBalance().ok) << host.lastBalance().problems.front();
}

TEST_F(StartupShutdown, MessagesWithoutAnInstanceReachNoHostOperation) {
    struct Message {
        const char* caller;
        const char* selector;
    };
    for (const Message& message :
         {Message{"SP Interface", "Shutdown"}, Message{"AI Menu", "AI Go"},
          Message{"AI Notifier", "AI Notify"}, Message{"sp interface", "Startup"}}) {
        SCOPED_TRACE(std::string(message.caller) + "/" + message.selector);
        EXPECT_EQ(host.Send(message.caller, message.selector), 0);
        EXPECT_EQ(host.log().totalCalls(), 0u);
        EXPECT_EQ(host.instanceSlot(), nullptr);
    }
}

} // namespace
} // namespace protocol
