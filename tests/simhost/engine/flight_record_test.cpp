// What the host keeps for a crash report (the message in progress, the last host call, the call
// failed on purpose) and how it judges a failure the module answers.
#include "tests/simhost/support/simhost_fixture.h"

#include "simhost/engine/flight_record.h"

namespace simhost_self {
namespace {

TEST_F(BareHost, TheFlightRecordHoldsTheLastCallAndTheFailedOne) {
    const auto* view = Acquire<DocumentViewSuite>("AI Document View Suite", 16);
    host.faults().FailCall("ViewGetZoom", 1);
    double zoom = 0;

    view->ViewGetZoom(nullptr, &zoom);
    view->ViewSetZoom(nullptr, 2.0);

    const simhost::FlightRecord& flight = simhost::Flight();
    EXPECT_EQ(flight.lastCall.load(), 3u);
    EXPECT_STREQ(flight.lastOperation.load(), "ViewSetZoom");
    EXPECT_EQ(flight.failedCall.load(), 2u);
    EXPECT_STREQ(flight.failedOperation.load(), "ViewGetZoom");
    EXPECT_EQ(flight.caller.load(), nullptr) << "no message in progress";
}

struct MessageCase {
    const char* label;
    simhost::MessageRecord message;
    bool judgedAFault;
};

void PrintTo(const MessageCase& c, std::ostream* out) {
    *out << c.label;
}

const MessageCase kMessages[] = {
    {"StartupFailsOnItsOwn", {"SP Interface", "Startup", 7, 1, 0}, true},
    {"ShutdownFailsOnItsOwn", {"SP Interface", "Shutdown", 7, 1, 0}, true},
    {"NotifierFailsOnItsOwn", {"AI Notifier", "AI Notify", 7, 1, 0}, true},
    {"UpdateFailsOnItsOwn", {"AI Menu", "AI Update", 7, 1, 0}, true},
    {"CommandFailsOnItsOwn", {"AI Menu", "AI Go", 7, 1, 0}, true},
    {"UnloadFailsOnItsOwn", {"SP Access", "Unload", 7, 1, 0}, true},
    {"ReloadFailsOnItsOwn", {"SP Access", "Reload", 7, 1, 0}, true},
    {"StartupPassesOnTheHostsFailure", {"SP Interface", "Startup", 7, 1, 1}, false},
    {"CommandSucceeds", {"AI Menu", "AI Go", 0, 1, 0}, false},
    {"UnhandledMessageAnswersAnything", {"SP Cache", "Plug-in Purge", 7, 1, 0}, false},
};

class MessageAnswer : public ::testing::TestWithParam<MessageCase> {};

TEST_P(MessageAnswer, IsAFaultOnlyWhenNoHostCallFailedBehindIt) {
    const MessageCase& c = GetParam();

    EXPECT_EQ(simhost::FailedWithoutCause(c.message), c.judgedAFault);
}

INSTANTIATE_TEST_SUITE_P(Cases, MessageAnswer, ::testing::ValuesIn(kMessages),
                         [](const ::testing::TestParamInfo<MessageCase>& info) {
                             return info.param.label;
                         });

} // namespace
} // namespace simhost_self
