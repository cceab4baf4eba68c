// The call log shows each argument as the module passed it and each output as the host wrote it,
// also when the module hands the same record in and out.
#include "simhost_fixture.h"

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

class UniteInPlace : public CallLogHost, public ::testing::WithParamInterface<UniteCase> {};

TEST_P(UniteInPlace, LogsTheInputsAsPassedAndTheOutputAsWritten) {
    RealRect records[3] = {{0, 10, 10, 0}, {5, 20, 30, -5}, {0, 0, 0, 0}};
    RealRect* out = &records[GetParam().output];
    ASSERT_EQ(math->MathUniteRects(&records[0], &records[1], out), 0);

    const simhost::CallRecord& call = OnlyCall("MathUniteRects");
    EXPECT_EQ(call.arguments, "{0, 10, 10, 0}, {5, 20, 30, -5} -> {0, 20, 30, -5}");
}

INSTANTIATE_TEST_SUITE_P(Outputs, UniteInPlace,
                         ::testing::Values(UniteCase{"Apart", 2}, UniteCase{"IntoFirst", 0},
                                           UniteCase{"IntoSecond", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace simhost_self
