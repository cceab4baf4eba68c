// PluginMain's handling of the instance slot, its states, and what reaches the host.
#include <gtest/gtest.h>

#include "host/suite_pointers.h"
#include "plugin/plugin_main.h"
#include "plugin/result_codes.h"
#include "snugview/snugview_plugin.h"
#include "tests/unit/support/fake_clock.h"
#include "tests/unit/support/recording_host.h"

namespace {

using testing_support::RecordingHost;

class EntryPoint : public ::testing::Test {
protected:
    void TearDown() override {
        if (header.instance != nullptr)
            PluginMain("SP Interface", "Shutdown", &header);
    }
    Result Send(const char* caller, const char* selector) {
        return PluginMain(caller, selector, &header);
    }
    snugview::SnugviewPlugin* Instance() const {
        return static_cast<snugview::SnugviewPlugin*>(header.instance);
    }

    RecordingHost host;
    MessageHeader header = testing_support::MakeHeader(host, reinterpret_cast<Handle>(0x9));
};

TEST_F(EntryPoint, WithoutAnInstanceOnlyStartupDoesAnything) {
    const BasicSuite other{};
    header.basic = &other;
    host::gBasicSuite = nullptr;
    for (const char* caller :
         {"AI Menu", "SP Access", "sp interface", "SP Interfac", "SP Interface ", "SP Interfacf"}) {
        EXPECT_EQ(Send(caller, "Startup"), 0);
        EXPECT_EQ(host::gBasicSuite, &other) << "the basic suite is stored on every call";
    }
    header.basic = host.Basic();
    EXPECT_EQ(Send("SP Interface", "Shutdown"), 0);
    EXPECT_EQ(Send("SP Interface", "About"), 0);
    EXPECT_EQ(header.instance, nullptr);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(EntryPoint, StartupFillsTheSlotAndUnhandledMessagesAnswerZero) {
    ASSERT_EQ(Send("SP Interface", "Startup"), 0);
    ASSERT_NE(Instance(), nullptr);
    EXPECT_STREQ(Instance()->Name(), "Snugview");
    EXPECT_EQ(snugview::ModuleInstance(), Instance());
    EXPECT_EQ(host.CallsOf("NotifierAdd"),
              (std::vector<std::string>{
                  "NotifierAdd(Snugview App Started Notifier, AI Application Started Notifier)",
                  "NotifierAdd(Snugview Application Shutdown Notifier, AI Application Shutdown "
                  "Notifier)"}));

    EXPECT_EQ(Send("SP Interface", "About"), 0);
    EXPECT_EQ(Send("AI Tool", "AI Mouse Down"), 0);
    EXPECT_EQ(Send("AI Nowhere", "AI Go"), 0);
    EXPECT_EQ(Instance()->LastFailureCode(), 0);

    ASSERT_EQ(Send("SP Interface", "Shutdown"), 0);
    EXPECT_EQ(header.instance, nullptr);
    EXPECT_EQ(snugview::ModuleInstance(), nullptr);
    EXPECT_EQ(host.released, host.acquired);
}

TEST_F(EntryPoint, ApplicationStartedTakesTheLockASecondTimeWithoutAskingTheHost) {
    ASSERT_EQ(Send("SP Interface", "Startup"), 0);
    NotifierMessage message{header, Instance()->StartedNotifier()};
    EXPECT_EQ(PluginMain("AI Notifier", "AI Notify", &message), 0);
    EXPECT_EQ(Instance()->LockCount(), 2);
    EXPECT_EQ(host.Count("AccessAcquirePlugin"), 1u);
}

TEST_F(EntryPoint, FailedStartupLeavesTheSlotEmptyAndAlertsWithoutTheSuites) {
    host.refuseSuite = "AI Menu Suite";
    host.refuseCode = 0x4E4F5045;
    EXPECT_EQ(Send("SP Interface", "Startup"), 0x4E4F5045);
    EXPECT_EQ(header.instance, nullptr);
    EXPECT_EQ(snugview::ModuleInstance(), nullptr);
    // The earlier suites went back, then the alert borrowed the user suite for itself.
    ASSERT_GE(host.acquired.size(), 1u);
    EXPECT_EQ(host.acquired.back(), "AI User Suite");
    EXPECT_EQ(host.released.back(), "AI User Suite");
    EXPECT_EQ(host.released.size(), host.acquired.size());
}

TEST_F(EntryPoint, ReloadRebindsInPlaceKeepingEveryField) {
    ASSERT_EQ(Send("SP Interface", "Startup"), 0);
    NotifierMessage started{header, Instance()->StartedNotifier()};
    PluginMain("AI Notifier", "AI Notify", &started);
    // A reported failure, so that the failure-report fields hold something to keep.
    host.failOperation = "MenuGetUpdateFlags";
    host.failCode = 0x1234;
    testing_support::gFakeNow = 3'000'000;
    ASSERT_EQ(Send("AI Menu", "AI Update"), 0x1234);
    host.failOperation.clear();
    snugview::SnugviewPlugin* before = Instance();
    const auto fit = before->FitMenuItem();
    const auto about = before->AboutMenuItem();
    const auto aboutGroup = before->AboutGroupMenuItem();
    ASSERT_NE(fit, about);
    ASSERT_NE(aboutGroup, nullptr);
    const auto notifier = before->StartedNotifier();
    const auto shutdownNotifier = before->ShutdownNotifier();
    const auto access = before->AccessRef();
    host::SuiteHolder* holder = before->Suites();

    ASSERT_EQ(Send("SP Access", "Reload"), 0);
    EXPECT_EQ(Instance(), before);
    EXPECT_EQ(Instance()->Suites(), holder);
    EXPECT_STREQ(Instance()->Name(), "Snugview");
    EXPECT_EQ(Instance()->LockCount(), 2);
    EXPECT_EQ(Instance()->AccessRef(), access);
    EXPECT_EQ(Instance()->StartedNotifier(), notifier);
    EXPECT_EQ(Instance()->ShutdownNotifier(), shutdownNotifier);
    EXPECT_EQ(Instance()->FitMenuItem(), fit);
    EXPECT_EQ(Instance()->AboutMenuItem(), about);
    EXPECT_EQ(Instance()->AboutGroupMenuItem(), aboutGroup);
    EXPECT_EQ(Instance()->PluginRef(), header.pluginRef);
    EXPECT_EQ(Instance()->LastFailureCode(), 0x1234);
    EXPECT_EQ(Instance()->LastFailureTime(), 3'000'000);

    // The repeat rule came along too: still on, still 5 seconds long.
    host.failOperation = "MenuGetUpdateFlags";
    testing_support::gFakeNow = 3'000'004;
    EXPECT_EQ(Send("AI Menu", "AI Update"), 0x1234);
    EXPECT_EQ(Instance()->LastFailureTime(), 3'000'000);
    testing_support::gFakeNow = 3'000'005;
    EXPECT_EQ(Send("AI Menu", "AI Update"), 0x1234);
    EXPECT_EQ(Instance()->LastFailureTime(), 3'000'005);
}

TEST_F(EntryPoint, AfterUnloadMessagesDoNotReachTheInstanceUntilReload) {
    ASSERT_EQ(Send("SP Interface", "Startup"), 0);
    ASSERT_EQ(Send("SP Access", "Unload"), 0);
    EXPECT_EQ(Instance()->Suites(), nullptr);
    host.calls.clear();
    struct Message {
        const char* caller;
        const char* selector;
    };
    // Only "SP Access" reloads: "Reload" from any other caller is a message like any other.
    for (const Message& message :
         {Message{"AI Menu", "AI Update"}, Message{"AI Menu", "Reload"},
          Message{"SP Interface", "Reload"}, Message{"sp access", "Reload"},
          Message{"SP Access", "reload"}, Message{"SP Acces", "Reload"},
          Message{"SP Access ", "Reload"}, Message{"SP Access", "Reloa"},
          Message{"SP Access", "Reload "}}) {
        SCOPED_TRACE(std::string(message.caller) + "/" + message.selector);
        EXPECT_EQ(Send(message.caller, message.selector), 0);
        EXPECT_TRUE(host.calls.empty());
        EXPECT_EQ(Instance()->Suites(), nullptr);
    }

    ASSERT_EQ(Send("SP Access", "Reload"), 0);
    EXPECT_NE(Instance()->Suites(), nullptr);
    EXPECT_EQ(Send("AI Menu", "AI Update"), 0);
    EXPECT_EQ(host.Count("MenuGetUpdateFlags"), 1u);
}

TEST_F(EntryPoint, AFailingOperationIsReportedOnceAndReturnedUnchanged) {
    ASSERT_EQ(Send("SP Interface", "Startup"), 0);
    host.failOperation = "MenuGetUpdateFlags";
    host.failCode = 0x1234;
    testing_support::gFakeNow = 2'000'000;
    EXPECT_EQ(Send("AI Menu", "AI Update"), 0x1234);
    EXPECT_EQ(Instance()->LastFailureCode(), 0x1234);
    EXPECT_EQ(Instance()->LastFailureTime(), 2'000'000);
    // The entry point's own report a second later falls under the repeat rule.
    testing_support::gFakeNow = 2'000'001;
    EXPECT_EQ(Send("AI Menu", "AI Update"), 0x1234);
    EXPECT_EQ(Instance()->LastFailureTime(), 2'000'000);
}

} // namespace
