// The strict host: fresh tables that are poisoned once given back, results with their upper
// bits set, and a release of a suite the module was refused is a violation naming the call.
#include <cstring>

#include "tests/simhost/support/simhost_fixture.h"

namespace simhost_self {
namespace {

class StrictHost : public BareHost {
protected:
    void SetUp() override { host.SetStrict(true); }
};

// What an entry returns in the whole 64-bit result register (x86-64, System V and Windows
// alike: an integer result of any width comes back in the same register).
template <class Entry, class... Args> uint64_t WholeRegister(Entry entry, Args... args) {
    using Wide = uint64_t (*)(Args...);
    return reinterpret_cast<Wide>(reinterpret_cast<HostEntry>(entry))(args...);
}

TEST_F(StrictHost, ResultsNarrowerThanARegisterComeBackWithTheUpperBitsSet) {
    const auto* url = Acquire<UrlSuite>("AI URL Suite", 3);
    const auto* view = Acquire<DocumentViewSuite>("AI Document View Suite", 16);
    double zoom = 0;

    EXPECT_EQ(url->UrlCheckAvailable(), 1); // as declared, the answer is clean
    EXPECT_EQ(WholeRegister(url->UrlCheckAvailable), ~uint64_t{0xFF} | 1);
    EXPECT_EQ(view->ViewGetZoom(nullptr, &zoom), 0);
    EXPECT_EQ(WholeRegister(view->ViewGetZoom, static_cast<Handle>(nullptr), &zoom),
              0xFFFFFFFF00000000u);
    host.faults().FailCallsFrom("ViewGetZoom", 1);
    EXPECT_EQ(WholeRegister(view->ViewGetZoom, static_cast<Handle>(nullptr), &zoom),
              0xFFFFFFFF00000000u | static_cast<uint32_t>(simhost::kInjectedCallFailure));
}

TEST_F(StrictHost, ATableGivenBackIsPoisonedAndTheNextAcquisitionGetsAnother) {
    const auto* first = Acquire<ArtSuite>("AI Art Suite", 21);
    ArtSuite before{};
    std::memcpy(static_cast<void*>(&before), first, sizeof before);
    EXPECT_EQ(host.basicSuite()->SuiteRelease("AI Art Suite", 21), 0);

    EXPECT_NE(first->ArtGetType, before.ArtGetType);
    EXPECT_NE(first->ArtGetBounds, before.ArtGetBounds);
    const auto* second = Acquire<ArtSuite>("AI Art Suite", 21);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->ArtGetType, before.ArtGetType);
    EXPECT_TRUE(host.violations().empty());
}

// The host does the work of an acquisition that fails with its outputs written, so its own count
// balances a release; but it told the module that nothing was handed out.
TEST(StrictRelease, OfASuiteWhoseAcquisitionFailedIsAViolationOnlyOnTheStrictHost) {
    for (const bool strict : {false, true}) {
        simhost::SimHost host;
        host.SetStrict(strict);
        host.faults().FailCall("SuiteAcquire", 1, simhost::kInjectedCallFailure,
                               simhost::Outputs::Written);
        const void* table = nullptr;
        EXPECT_EQ(host.basicSuite()->SuiteAcquire("AI Art Suite", 21, &table),
                  simhost::kInjectedCallFailure);

        const Result released = host.basicSuite()->SuiteRelease("AI Art Suite", 21);

        if (!strict) {
            EXPECT_EQ(released, 0);
            EXPECT_TRUE(host.violations().empty());
            continue;
        }
        EXPECT_EQ(released, simhost::kSuiteNotFound);
        ASSERT_EQ(host.violations().size(), 1u);
        EXPECT_EQ(host.violations()[0],
                  "SuiteRelease (host call #2) of \"AI Art Suite\" 21, which the module does not "
                  "hold: its acquisition at host call #1 was refused");
    }
}

} // namespace
} // namespace simhost_self
