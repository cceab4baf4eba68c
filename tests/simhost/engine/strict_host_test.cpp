// The strict host: fresh tables that are poisoned once given back, a fresh record, basic suite
// and texts for every message, spoilt when it ends, results with their upper bits set, and a
// release of a suite the module was refused is a violation naming the call.
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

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

// The strict host counts what the module holds as the module was told: an acquisition answered
// with a failure hands nothing out, whether or not it did its work behind the answer, and a
// release is judged against that count, acquisition by acquisition.
TEST(StrictRelease, IsJudgedAgainstWhatEachAcquisitionToldTheModule) {
    enum class Call { Acquire, RefusedNotWritten, RefusedWritten, Release };
    struct Case {
        const char* label;
        std::vector<Call> calls;
        std::vector<std::string> violations;
    };
    const std::string notHeld =
        " of \"AI Art Suite\" 21, which the module does not hold: its acquisition at host call #";
    const Case cases[] = {
        {"held twice, given back twice",
         {Call::Acquire, Call::Acquire, Call::Release, Call::Release},
         {}},
        {"given back, refused, given back again",
         {Call::Acquire, Call::Release, Call::RefusedNotWritten, Call::Release},
         {"SuiteRelease (host call #4)" + notHeld + "3 was refused"}},
        {"refused after doing its work while held, then given back twice",
         {Call::Acquire, Call::RefusedWritten, Call::Release, Call::Release},
         {"SuiteRelease (host call #4)" + notHeld + "2 was refused"}},
        {"refused after doing its work, then held and given back",
         {Call::RefusedWritten, Call::Acquire, Call::Release},
         {}},
    };
    for (const Case& c : cases) {
        simhost::SimHost host;
        host.SetStrict(true);
        for (const Call call : c.calls) {
            if (call == Call::Release) {
                host.basicSuite()->SuiteRelease("AI Art Suite", 21);
                continue;
            }
            // The next acquisition, counted from now.
            if (call != Call::Acquire)
                host.faults().FailCall("SuiteAcquire", 1, simhost::kInjectedCallFailure,
                                       call == Call::RefusedWritten ? simhost::Outputs::Written
                                                                    : simhost::Outputs::NotWritten);
            const void* table = nullptr;
            host.basicSuite()->SuiteAcquire("AI Art Suite", 21, &table);
        }
        EXPECT_EQ(host.violations(), c.violations) << c.label;
    }
}

// What a module was handed with one message, kept past the message as a careless module would.
struct Handed {
    const MessageHeader* record;
    const BasicSuite* basic;
    BasicSuite basicEntries;
    const char* caller;
    const char* selector;
};
std::vector<Handed> gHanded;

Result KeepWhatIsHanded(const char* caller, const char* selector, void* message) {
    const auto* header = static_cast<const MessageHeader*>(message);
    gHanded.push_back({header, header->basic, *header->basic, caller, selector});
    return 0;
}

// Nothing a message hands the module is promised to outlast it: the strict host hands each
// message its own record, basic suite and texts, and spoils them when the message ends, so that
// a module keeping one from an earlier message is caught; the everyday host reuses them.
TEST(StrictMessages, HandEachMessageItsOwnRecordBasicSuiteAndTextsAndSpoilThemAfterwards) {
    const std::pair<const char*, const char*> messages[] = {
        {"SP Interface", "Startup"}, {"AI Menu", "AI Update"}, {"AI Menu", "AI Update"}};
    for (const bool strict : {false, true}) {
        gHanded.clear();
        simhost::SimHost host;
        host.SetStrict(strict);
        host.UseInProcessModule(&KeepWhatIsHanded);

        for (const auto& [caller, selector] : messages)
            host.Send(caller, selector);

        ASSERT_EQ(gHanded.size(), std::size(messages));
        const Handed& first = gHanded[1];
        const Handed& second = gHanded[2];
        if (!strict) {
            EXPECT_EQ(first.basic, second.basic);
            EXPECT_STREQ(first.selector, "AI Update");
            continue;
        }
        EXPECT_NE(first.record, second.record);
        EXPECT_NE(first.basic, second.basic);
        EXPECT_NE(first.caller, second.caller);
        EXPECT_NE(first.selector, second.selector);
        // Once its message has ended, each is spoilt: the record's bytes, the basic suite's
        // entries, the texts' characters (their length kept).
        EXPECT_NE(first.record->pluginRef, host.pluginRef());
        EXPECT_NE(first.record->basic, first.basic);
        EXPECT_NE(first.basic->SuiteAcquire, first.basicEntries.SuiteAcquire);
        EXPECT_NE(first.basic->SuiteRelease, first.basicEntries.SuiteRelease);
        EXPECT_STREQ(first.caller, "???????");
        EXPECT_STREQ(first.selector, "?????????");
        EXPECT_TRUE(host.violations().empty());
    }
}

} // namespace
} // namespace simhost_self
