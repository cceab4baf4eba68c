// The call log shows each argument as the module passed it and each output as the host wrote it,
// also when the module hands the same record in and out.
#include "tests/simhost/support/simhost_fixture.h"

namespace simhost_self {
namespace {

class CallLogHost : public BareHost {
protected:
    void SetUp() override {
        math = Acquire<RealMathSuite>("AI Real Math Suite", 5);
        host.ClearRecords();
    }

    const simhost::CallRecord& OnlyCall(const char* operation) {
        const auto& calls = host.log().calls();
        EXPECT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls.back().operation, operation);
        return calls.back();
    }

    const RealMathSuite* math = nullptr;
};

struct UniteCase {
    const char* name;
    int output; // index of the record written: 0 and 1 are the inputs, 2 a record of its own
};

// Named, so that the test's name and a failure show the case and not the record's bytes.
void PrintTo(const UniteCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<double> Numbers(const simhost::CallValue& value) {
    return {value.numbers.begin(), value.numbers.end()};
}

class UniteInPlace : public CallLogHost, public ::testing::WithParamInterface<UniteCase> {};

TEST_P(UniteInPlace, LogsTheInputsAsPassedAndTheOutputAsWritten) {
    RealRect records[3] = {{0, 10, 10, 0}, {5, 20, 30, -5}, {0, 0, 0, 0}};
    RealRect* out = &records[GetParam().output];
    ASSERT_EQ(math->MathUniteRects(&records[0], &records[1], out), 0);

    const simhost::CallRecord& call = OnlyCall("MathUniteRects");
    EXPECT_EQ(call.arguments, "{0, 10, 10, 0}, {5, 20, 30, -5} -> {0, 20, 30, -5}");
    ASSERT_EQ(call.passed.size(), 2u);
    ASSERT_EQ(call.written.size(), 1u);
    EXPECT_EQ(Numbers(call.passed[0]), (std::vector<double>{0, 10, 10, 0}));
    EXPECT_EQ(Numbers(call.passed[1]), (std::vector<double>{5, 20, 30, -5}));
    EXPECT_EQ(Numbers(call.written[0]), (std::vector<double>{0, 20, 30, -5}));
    EXPECT_EQ(call.written[0].kind, simhost::ValueKind::ArtRect);
}

INSTANTIATE_TEST_SUITE_P(Outputs, UniteInPlace,
                         ::testing::Values(UniteCase{"Apart", 2}, UniteCase{"IntoFirst", 0},
                                           UniteCase{"IntoSecond", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CallLogHost, AFailedCallShowsWhatWasPassedAndNothingWritten) {
    host.faults().FailCall("MathUniteRects", 1);
    RealRect a{0, 10, 10, 0};
    const RealRect b{5, 20, 30, -5};
    EXPECT_NE(math->MathUniteRects(&a, &b, &a), 0);

    const simhost::CallRecord& call = OnlyCall("MathUniteRects");
    EXPECT_EQ(call.arguments, "{0, 10, 10, 0}, {5, 20, 30, -5}");
    EXPECT_EQ(call.passed.size(), 2u);
    EXPECT_TRUE(call.written.empty());
    EXPECT_TRUE(call.injected);
}

TEST_F(CallLogHost, AViolationNamesTheCallThatMadeIt) {
    RealRect out{};
    const RealRect a{0, 1, 1, 0};
    ASSERT_EQ(math->MathUniteRects(&a, &a, &out), 0);
    EXPECT_NE(math->MathUniteRects(&a, nullptr, &out), 0);

    const simhost::CallLog& log = host.log();
    ASSERT_EQ(log.violations().size(), 1u);
    EXPECT_EQ(log.violationCalls(), std::vector<uint64_t>{log.calls().back().sequence});
    EXPECT_EQ(log.calls().back().arguments, "{0, 1, 1, 0}, null");
}

// A violation seen while a host call is made names that call; one seen after it ended (while the
// module handles a message, or between messages) names none.
TEST(CallLog, AViolationOutsideAnyCallNamesNone) {
    simhost::CallLog log;
    log.RecordViolation("before any call");
    const uint64_t first = log.NextSequence();
    log.RecordViolation("during the first call");
    log.RecordUndetailed("MathUniteRects", 0);
    log.RecordViolation("after it");

    EXPECT_EQ(log.violationCalls(), (std::vector<uint64_t>{0, first, 0}));
}

// Counts what it is handed.
class CallCounter : public simhost::CallLogListener {
public:
    void MessageBegun(const char*, const char*, uint64_t) override { ++begun; }
    void CallMade(const simhost::CallRecord&) override { ++calls; }
    void MessageEnded(const simhost::MessageRecord&) override { ++ended; }
    int begun = 0, calls = 0, ended = 0;
};

// A listener is handed every call and message until it is removed, and nothing after.
TEST(CallLog, HandsOnToAListenerUntilItIsRemoved) {
    simhost::CallLog log;
    log.SetEnabled(false);
    CallCounter kept, removed;
    log.AddListener(&kept);
    log.AddListener(&removed);
    const auto session = [&] {
        log.BeginMessage("AI Menu", "AI Go", log.totalCalls() + 1);
        log.NextSequence();
        log.Record(
            simhost::CallRecord{log.totalCalls(), "", "MathUniteRects", "", 0, false, {}, {}});
        log.RecordMessage(simhost::MessageRecord{"AI Menu", "AI Go", 0, 1});
    };
    session();
    log.RemoveListener(&removed);
    session();

    EXPECT_EQ((std::vector<int>{kept.begun, kept.calls, kept.ended}), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ((std::vector<int>{removed.begun, removed.calls, removed.ended}),
              (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(log.calls().empty()); // the log itself keeps nothing
    EXPECT_EQ(log.CountOf("MathUniteRects"), 2u);
}

struct ResultText {
    Result code;
    const char* text;
};

// A code of four printable letters shows them beside its hexadecimal; any other is decimal.
TEST(CallLog, FormatsResultCodesAsTheyAreRead) {
    const ResultText cases[] = {
        {0, "0"},
        {0x53214664, "0x53214664 'S!Fd'"},
        {0x21202020, "0x21202020 '!   '"},
        {-1, "-1"},
        {0x53214600, "1394689536"}, // its last byte no letter
        {0x1F214664, "522274404"},  // its first byte no letter
    };
    for (const ResultText& c : cases)
        EXPECT_EQ(simhost::FormatResult(c.code), c.text) << c.code;
}

} // namespace
} // namespace simhost_self
