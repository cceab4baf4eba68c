// The silent list, the repeat rule, the alert's borrowing of the user suite, and ai::Error.
#include <gtest/gtest.h>

#include <string>

#include "host/error.h"
#include "host/suite_pointers.h"
#include "plugin/exception_boundary.h"
#include "plugin/failure_report.h"
#include "plugin/plugin.h"
#include "plugin/result_codes.h"
#include "tests/unit/support/fake_clock.h"
#include "tests/unit/support/recording_host.h"

namespace {

using testing_support::gFakeNow;
using testing_support::RecordingHost;

// Counts how often the alert was reached: without the suites, each alert borrows the user suite.
class ReportingPlugin : public ai::Plugin {
public:
    ReportingPlugin() : Plugin(nullptr) {}
    using Plugin::SetSuppressRepeatedFailures;
};

class FailureReport : public ::testing::Test {
protected:
    void SetUp() override { gFakeNow = 1'000'000; }
    size_t Alerts() const { return host.Count("SuiteAcquire"); }

    RecordingHost host;
    ReportingPlugin plugin;
};

TEST_F(FailureReport, SilentCodesAreTheListedSeventeen) {
    const Result silent[] = {0x464D543F, 0x52465345, 0x41465452, 0x56414C44, 0x4D4F4F54, 0x54525348,
                             0x4348454B, 0x43484954, 0x544C544B, 0x70466C73, 0x53214664, 0x21416371,
                             0x64735250, 0x736B7045, 0x444F4E45, 0x53544F50, 361};
    for (Result code : silent)
        EXPECT_TRUE(ai::IsSilentCode(code)) << std::hex << code;
    for (Result code : {0, 360, 362, ai::kNotHandled, ai::kOutOfMemory, ai::kCantHandle})
        EXPECT_FALSE(ai::IsSilentCode(code)) << std::hex << code;
    EXPECT_EQ(ai::kSilentCodes[17], 0);
}

TEST_F(FailureReport, SilentCodesChangeNothingAndCallNothing) {
    for (Result code : {0x53544F50, 0x70466C73, 361}) {
        plugin.ReportFailure(code, "AI Menu", "AI Go", nullptr);
        ai::ShowFailureAlert(nullptr, code);
    }
    EXPECT_EQ(plugin.LastFailureCode(), 0);
    EXPECT_EQ(plugin.LastFailureTime(), 0);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(FailureReport, RepeatWithinFiveSecondsIsDroppedAndDoesNotMoveTheWindow) {
    const Result code = 0x1234;
    plugin.ReportFailure(code, "", "", nullptr);
    EXPECT_EQ(plugin.LastFailureCode(), code);
    EXPECT_EQ(plugin.LastFailureTime(), gFakeNow);
    EXPECT_EQ(Alerts(), 1u);

    const int64_t first = gFakeNow;
    gFakeNow = first + 1;
    plugin.ReportFailure(code, "", "", nullptr);
    gFakeNow = first + 4;
    plugin.ReportFailure(code, "", "", nullptr);
    EXPECT_EQ(Alerts(), 1u);
    EXPECT_EQ(plugin.LastFailureTime(), first);

    gFakeNow = first + 5;
    plugin.ReportFailure(code, "", "", nullptr);
    EXPECT_EQ(Alerts(), 2u);
    EXPECT_EQ(plugin.LastFailureTime(), first + 5);
}

TEST_F(FailureReport, ADifferentCodeInBetweenLetsTheFirstThroughAgain) {
    plugin.ReportFailure(0x1111, "", "", nullptr);
    plugin.ReportFailure(0x2222, "", "", nullptr);
    plugin.ReportFailure(0x1111, "", "", nullptr);
    EXPECT_EQ(Alerts(), 3u);
    EXPECT_EQ(plugin.LastFailureCode(), 0x1111);
}

TEST_F(FailureReport, WithSuppressionOffEveryReportReachesTheAlert) {
    plugin.SetSuppressRepeatedFailures(false);
    for (int i = 0; i < 3; ++i)
        plugin.ReportFailure(0x1234, "", "", nullptr);
    EXPECT_EQ(Alerts(), 3u);
}

TEST_F(FailureReport, AlertBorrowsAndGivesBackTheUserSuiteWhenNoneIsHeld) {
    ai::ShowFailureAlert(nullptr, 0x1234);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"SuiteAcquire(AI User Suite, 21)",
                                                    "SuiteRelease(AI User Suite, 21)"}));
    EXPECT_EQ(host::gUserSuite, nullptr);
}

TEST_F(FailureReport, AlertEndsQuietlyWhenTheUserSuiteIsRefusedOrThereIsNoHost) {
    host.refuseSuite = "AI User Suite";
    host.refuseCode = 0x4E4F5045;
    host.refuseWrites = reinterpret_cast<const void*>(0xBAD);
    ai::ShowFailureAlert(nullptr, 0x1234);
    EXPECT_EQ(host.Count("SuiteRelease"), 0u);
    EXPECT_EQ(host::gUserSuite, nullptr);

    host.calls.clear();
    host::gBasicSuite = nullptr;
    ai::ShowFailureAlert(nullptr, 0x1234);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(FailureReport, WithTheSuitesHeldTheAlertMakesNoSuiteCall) {
    MessageHeader header = testing_support::MakeHeader(host);
    ASSERT_EQ(plugin.OnStartup(&header), 0);
    host.calls.clear();
    plugin.ReportFailure(0x1234, "", "", nullptr);
    EXPECT_TRUE(host.calls.empty());
    plugin.OnShutdown(&header);
}

TEST(AiError, CarriesItsCodeAndTheDefaultText) {
    const ai::Error error(0x1234);
    EXPECT_EQ(error.Code(), 0x1234);
    EXPECT_STREQ(error.what(), "AI Exception ");
    const ai::Error copy(ai::Error(7, "seven"));
    EXPECT_STREQ(copy.what(), "seven");
    EXPECT_EQ(copy.Code(), 7);
    EXPECT_NO_THROW(ai::CheckHostResult(0));
    try {
        ai::CheckHostResult(0x4E4F5045);
        FAIL() << "no exception";
    } catch (const std::exception& thrown) {
        EXPECT_EQ(dynamic_cast<const ai::Error&>(thrown).Code(), 0x4E4F5045);
    }
}

struct DerivedError : ai::Error {
    DerivedError() : Error(0x2222) {}
};

TEST(ExceptionBoundary, TurnsExceptionsIntoCodes) {
    EXPECT_EQ(ai::GuardedResult([] { return Result{5}; }), 5);
    EXPECT_EQ(ai::GuardedResult([]() -> Result { throw ai::Error(0x1234); }), 0x1234);
    EXPECT_EQ(ai::GuardedResult([]() -> Result { throw DerivedError(); }), 0x2222);
    EXPECT_EQ(ai::GuardedResult([]() -> Result { throw std::bad_alloc(); }), ai::kCantHandle);
    EXPECT_EQ(ai::GuardedResult([]() -> Result { throw 42; }), 0x43414E54);
}

} // namespace
