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

} // namespace
} // namespace simhost_self
