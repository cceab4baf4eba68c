// The log counts every host call under its operation, and every failure, alike whether it keeps
// the calls, hands them to a listener or neither: a call whose details nobody wants is only
// counted, and the counts must not tell the difference.
#include <map>
#include <string>
#include <vector>

#include "tests/simhost/support/simhost_fixture.h"

namespace simhost_self {
namespace {

using Counts = std::map<std::string, uint64_t>;

enum class Details { None, Kept, Listened };

struct CountCase {
    const char* name;
    Details details;
};

void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.name;
}

class OperationsHeard final : public simhost::CallLogListener {
public:
    void MessageBegun(const char*, const char*, uint64_t) override {}
    void CallMade(const simhost::CallRecord& call) override {
        operations.push_back(call.operation);
    }
    void MessageEnded(const simhost::MessageRecord&) override {}

    std::vector<std::string> operations;
};

class CallCounts : public BareHost, public ::testing::WithParamInterface<CountCase> {
protected:
    void SetUp() override {
        host.log().SetEnabled(GetParam().details == Details::Kept);
        if (GetParam().details == Details::Listened)
            host.log().AddListener(&heard);
    }

    void TearDown() override { host.log().RemoveListener(&heard); }

    // Five calls of three operations: the fourth fails on its own (a null destination, a
    // violation), the fifth by a planned fault.
    void MakeCalls() {
        view = Acquire<DocumentViewSuite>("AI Document View Suite", 16);
        double zoom = 0;
        EXPECT_EQ(view->ViewGetZoom(nullptr, &zoom), 0);
        EXPECT_EQ(view->ViewGetZoom(nullptr, &zoom), 0);
        EXPECT_EQ(view->ViewGetZoom(nullptr, nullptr), simhost::kBadArgument);
        host.faults().FailCall("ViewGetBounds", 1);
        RealRect bounds{};
        EXPECT_EQ(view->ViewGetBounds(nullptr, &bounds), simhost::kInjectedCallFailure);
    }

    const DocumentViewSuite* view = nullptr;
    OperationsHeard heard;
};

TEST_P(CallCounts, EveryCallCountsUnderItsOperationAndEveryFailureOnce) {
    MakeCalls();

    const simhost::CallLog& log = host.log();
    EXPECT_EQ(log.callsPerOperation(),
              (Counts{{"SuiteAcquire", 1}, {"ViewGetBounds", 1}, {"ViewGetZoom", 3}}));
    EXPECT_EQ(log.CountOf("ViewGetZoom"), 3u);
    EXPECT_EQ(log.CountOf("ViewSetZoom"), 0u);
    EXPECT_EQ(log.totalCalls(), 5u);
    EXPECT_EQ(log.failedCalls(), 2u);
    EXPECT_EQ(log.violationCalls(), std::vector<uint64_t>{4});
    EXPECT_EQ(log.calls().size(), GetParam().details == Details::Kept ? 5u : 0u);
    const std::vector<std::string> everyCall{"SuiteAcquire", "ViewGetZoom", "ViewGetZoom",
                                             "ViewGetZoom", "ViewGetBounds"};
    EXPECT_EQ(heard.operations,
              GetParam().details == Details::Listened ? everyCall : std::vector<std::string>{});
}

TEST_P(CallCounts, AfterAClearOnlyTheCallsMadeSinceCount) {
    MakeCalls();
    host.ClearRecords();
    double zoom = 0;
    EXPECT_EQ(view->ViewGetZoom(nullptr, &zoom), 0);

    EXPECT_EQ(host.log().callsPerOperation(), (Counts{{"ViewGetZoom", 1}}));
    EXPECT_EQ(host.log().CountOf("ViewGetBounds"), 0u);
    EXPECT_EQ(host.log().totalCalls(), 6u); // the session's numbering goes on
}

INSTANTIATE_TEST_SUITE_P(Details, CallCounts,
                         ::testing::Values(CountCase{"NoneWanted", Details::None},
                                           CountCase{"KeptByTheLog", Details::Kept},
                                           CountCase{"TakenByAListener", Details::Listened}),
                         [](const auto& info) { return std::string(info.param.name); });

// A call through a poisoned entry is recorded by its operation's name, not by the host's own
// text of it; both are counted together.
TEST_F(BareHost, ACallRecordedByNameCountsWithTheHostsCallsOfItsOperation) {
    const auto* view = Acquire<DocumentViewSuite>("AI Document View Suite", 16);
    double zoom = 0;
    EXPECT_EQ(view->ViewGetZoom(nullptr, &zoom), 0);
    const std::string operation = "ViewGetZoom";
    host.log().Record({host.log().NextSequence(),
                       "AI Document View Suite",
                       operation,
                       "",
                       simhost::kTrapped,
                       false,
                       {},
                       {}});
    EXPECT_EQ(view->ViewGetZoom(nullptr, &zoom), 0);

    EXPECT_EQ(host.log().callsPerOperation(), (Counts{{"SuiteAcquire", 1}, {"ViewGetZoom", 3}}));
    EXPECT_EQ(host.log().CountOf("ViewGetZoom"), 3u);
}

} // namespace
} // namespace simhost_self
