// The strict host: fresh tables that are poisoned once given back, a fresh record, basic suite
// and texts for every message, spoilt when it ends, art handles and menu group names that serve
// one message alone, results with their upper bits set, and a release of a suite the module was
// refused is a violation naming the call.
#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "simhost/engine/host_call.h"
#include "simhost/text/pointer_text.h"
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

// A suite acquired twice is held until both acquisitions are given back: the second gets the
// table the module holds, which stays whole until the last release.
TEST_F(StrictHost, ATableStaysWholeUntilItsLastAcquisitionIsGivenBack) {
    const auto* first = Acquire<ArtSuite>("AI Art Suite", 21);
    ArtSuite before{};
    std::memcpy(static_cast<void*>(&before), first, sizeof before);
    const auto* second = Acquire<ArtSuite>("AI Art Suite", 21);
    EXPECT_EQ(second, first);

    EXPECT_EQ(host.basicSuite()->SuiteRelease("AI Art Suite", 21), 0);
    EXPECT_EQ(first->ArtGetType, before.ArtGetType);
    EXPECT_EQ(host.basicSuite()->SuiteRelease("AI Art Suite", 21), 0);
    EXPECT_NE(first->ArtGetType, before.ArtGetType);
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
        // The acquisition that succeeded after the refusal is the one given back: the second
        // release is at fault on its own, and the refusal before it is no part of its story.
        {"refused, then held and given back twice",
         {Call::RefusedNotWritten, Call::Acquire, Call::Release, Call::Release},
         {"SuiteRelease (host call #4) of \"AI Art Suite\" 21, which the module does not hold"}},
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

// A failed call promises nothing about its outputs: a call failed after doing its work leaves
// real values on the everyday host and garbage in its plain values on the strict host, while a
// list it made stays the host's real list, for the module to give back.
TEST(StrictFailedCalls, LeaveGarbageInThePlainValuesTheyWroteButKeepTheirListsReal) {
    for (const bool strict : {false, true}) {
        simhost::SimHost host;
        host.SetStrict(strict);
        simhost::Document& d = host.document();
        d.Select(d.AddPath("path", {0, 10, 20, 5}));
        const void* table = nullptr;
        ASSERT_EQ(host.basicSuite()->SuiteAcquire("AI Document View Suite", 16, &table), 0);
        const auto* view = static_cast<const DocumentViewSuite*>(table);
        ASSERT_EQ(host.basicSuite()->SuiteAcquire("AI Art Suite", 21, &table), 0);
        const auto* art = static_cast<const ArtSuite*>(table);
        ASSERT_EQ(host.basicSuite()->SuiteAcquire("AI Matching Art Suite", 7, &table), 0);
        const auto* matching = static_cast<const MatchingArtSuite*>(table);
        ASSERT_EQ(host.basicSuite()->SuiteAcquire("AI MdMemory Suite", 3, &table), 0);
        const auto* memory = static_cast<const MdMemorySuite*>(table);
        for (const char* operation : {"ViewGetZoom", "ArtGetBounds", "MatchingFindArt"})
            host.faults().FailCall(operation, 1, simhost::kInjectedCallFailure,
                                   simhost::Outputs::Written);
        const ArtMatchSpec targeted{kArtTypeAny, 0, kArtAttrTargeted, kArtAttrTargeted};

        double zoom = 0;
        ArtList list = nullptr;
        int32_t count = 0;
        RealRect bounds{};
        EXPECT_EQ(view->ViewGetZoom(nullptr, &zoom), simhost::kInjectedCallFailure);
        EXPECT_EQ(matching->MatchingFindArt(&targeted, 1, &list, &count),
                  simhost::kInjectedCallFailure);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(art->ArtGetBounds((*list)[0], &bounds), simhost::kInjectedCallFailure);

        EXPECT_EQ(memory->MemoryReleaseHandle(list), 0) << strict;
        EXPECT_TRUE(host.violations().empty());
        if (!strict) {
            EXPECT_EQ(zoom, 1.0);
            EXPECT_EQ(count, 1);
            EXPECT_EQ(bounds.right, 20.0);
            continue;
        }
        const auto garbage = [](const auto& value) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
            return std::all_of(bytes, bytes + sizeof value,
                               [](unsigned char b) { return b == simhost::kFailedOutputByte; });
        };
        EXPECT_TRUE(garbage(zoom)) << zoom;
        EXPECT_TRUE(garbage(count)) << count;
        EXPECT_LT(count, 0);
        EXPECT_TRUE(garbage(bounds)) << bounds.left;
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

// A module whose every message runs what the test gives it, with that message's basic suite.
std::function<void(const BasicSuite&)> gDuringMessage;

Result RunWhatTheTestGives(const char*, const char*, void* message) {
    gDuringMessage(*static_cast<const MessageHeader*>(message)->basic);
    return 0;
}

template <class Suite>
const Suite* AcquireThrough(const BasicSuite& basic, const char* name, int32_t version) {
    const void* table = nullptr;
    EXPECT_EQ(basic.SuiteAcquire(name, version, &table), 0) << name;
    return static_cast<const Suite*>(table);
}

// What one message of the test module saw of the art: the selected path's handle, twice over,
// and the type the host answered for the handle the module kept from the message before.
struct ArtSeen {
    Handle path = nullptr;
    Handle pathAgain = nullptr;
    Handle member = nullptr;
    Handle memberAgain = nullptr;
    Result keptTypeResult = 0;
};

// An art handle serves the message that handed it out: the everyday host hands every message
// the object's one handle; the strict host hands each message handles of its own (the same object
// one handle within it, however reached) and refuses one kept from an earlier message as stale.
TEST(StrictArtHandles, ServeOnlyTheMessageThatHandedThemOut) {
    for (const bool strict : {false, true}) {
        simhost::SimHost host;
        host.SetStrict(strict);
        host.UseInProcessModule(&RunWhatTheTestGives);
        simhost::Document& d = host.document();
        d.Select(d.AddPath("path", {0, 10, 10, 0}));
        simhost::Art& group = d.AddGroup("group");
        d.AddPath("member", {20, 30, 30, 20}, &group);
        std::vector<ArtSeen> seen;
        const ArtSuite* art = nullptr;
        const MatchingArtSuite* matching = nullptr;
        gDuringMessage = [&](const BasicSuite& basic) {
            if (art == nullptr) {
                art = AcquireThrough<ArtSuite>(basic, "AI Art Suite", 21);
                matching = AcquireThrough<MatchingArtSuite>(basic, "AI Matching Art Suite", 7);
            }
            ArtSeen now;
            if (!seen.empty()) {
                int16_t type = 0;
                now.keptTypeResult = art->ArtGetType(seen.back().path, &type);
            }
            const ArtMatchSpec targeted{kArtTypeAny, 0, kArtAttrTargeted, kArtAttrTargeted};
            const ArtMatchSpec paths{kArtTypePath, 0, 0, 0};
            for (Handle* path : {&now.path, &now.pathAgain}) {
                ArtList list = nullptr;
                int32_t count = 0;
                EXPECT_EQ(matching->MatchingFindArt(&targeted, 1, &list, &count), 0);
                ASSERT_EQ(count, 1);
                *path = (*list)[0];
            }
            ArtList inGroup = nullptr;
            int32_t count = 0;
            Handle groupHandle = nullptr;
            EXPECT_EQ(art->ArtGetNextSibling(now.path, &groupHandle), 0);
            EXPECT_EQ(matching->MatchingFindArtInArt(groupHandle, &paths, 1, &inGroup, &count), 0);
            ASSERT_EQ(count, 1);
            now.member = (*inGroup)[0];
            EXPECT_EQ(art->ArtGetFirstChild(groupHandle, &now.memberAgain), 0);
            seen.push_back(now);
        };

        host.Send("AI Menu", "AI Go");
        host.Send("AI Menu", "AI Go");

        ASSERT_EQ(seen.size(), 2u) << strict;
        for (const ArtSeen& message : seen) {
            EXPECT_EQ(message.path, message.pathAgain) << strict;
            EXPECT_EQ(message.member, message.memberAgain) << strict;
        }
        if (!strict) {
            EXPECT_EQ(seen[1].path, seen[0].path);
            EXPECT_EQ(seen[1].keptTypeResult, 0);
            EXPECT_TRUE(host.violations().empty());
            continue;
        }
        EXPECT_NE(seen[1].path, seen[0].path);
        EXPECT_NE(seen[1].member, seen[0].member);
        EXPECT_EQ(seen[1].keptTypeResult, simhost::kStaleHandle);
        EXPECT_EQ(host.violations(),
                  std::vector<std::string>{"ArtGetType: art handle " +
                                           simhost::PointerText(seen[0].path) +
                                           " handed out in message 1, used in message 2 (each "
                                           "message hands out art handles of its own, which "
                                           "serve that message alone)"});
    }
}

// A menu group's name is the host's text, read within the message that asked for it: the
// everyday host hands out its own lasting text; the strict host a text of the message's own,
// spoilt (to its length) when the message ends.
TEST(StrictGroupNames, ServeOnlyTheMessageThatAskedForThem) {
    for (const bool strict : {false, true}) {
        simhost::SimHost host;
        host.SetStrict(strict);
        host.UseInProcessModule(&RunWhatTheTestGives);
        std::vector<const char*> names;
        const MenuSuite* menu = nullptr;
        gDuringMessage = [&](const BasicSuite& basic) {
            if (menu == nullptr)
                menu = AcquireThrough<MenuSuite>(basic, "AI Menu Suite", 11);
            Handle view = nullptr;
            const char* name = nullptr;
            for (int32_t i = 0; name == nullptr || std::strcmp(name, "View") != 0; ++i) {
                ASSERT_EQ(menu->MenuGetNthGroup(i, &view), 0);
                ASSERT_EQ(menu->MenuGetGroupName(view, &name), 0);
            }
            names.push_back(name);
        };

        host.Send("AI Menu", "AI Update");
        host.Send("AI Menu", "AI Update");

        ASSERT_EQ(names.size(), 2u) << strict;
        EXPECT_TRUE(host.violations().empty());
        if (!strict) {
            EXPECT_EQ(names[0], names[1]);
            EXPECT_STREQ(names[0], "View");
            continue;
        }
        EXPECT_NE(names[0], names[1]);
        EXPECT_STREQ(names[0], "????");
        EXPECT_STREQ(names[1], "????");
    }
}

// The host may add art while a message runs: the strict host then hands the new object a handle
// from a block of its own, while every object keeps the handle it got first in the message, and
// an address past the end of the earlier block is no handle at all.
TEST(StrictArtHandles, KeepTheirFirstHandleWhenArtIsAddedWithinTheMessage) {
    simhost::SimHost host;
    host.SetStrict(true);
    host.UseInProcessModule(&RunWhatTheTestGives);
    simhost::Document& d = host.document();
    d.Select(d.AddPath("first", {0, 10, 10, 0}));
    Handle first = nullptr;
    Handle firstAgain = nullptr;
    Handle added = nullptr;
    std::string addedDescribed;
    Result pastTheBlock = 0;
    gDuringMessage = [&](const BasicSuite& basic) {
        const auto* art = AcquireThrough<ArtSuite>(basic, "AI Art Suite", 21);
        const auto* matching = AcquireThrough<MatchingArtSuite>(basic, "AI Matching Art Suite", 7);
        const ArtMatchSpec targeted{kArtTypeAny, 0, kArtAttrTargeted, kArtAttrTargeted};
        for (Handle* found : {&first, &firstAgain}) {
            ArtList list = nullptr;
            int32_t count = 0;
            ASSERT_EQ(matching->MatchingFindArt(&targeted, 1, &list, &count), 0);
            ASSERT_EQ(count, 1);
            *found = (*list)[0];
            if (found == &first) {
                d.AddPath("added", {20, 30, 30, 20});
                EXPECT_EQ(art->ArtGetNextSibling(first, &added), 0);
                addedDescribed = host.Describe(added);
            }
        }
        int16_t type = 0;
        pastTheBlock = art->ArtGetType(static_cast<char*>(first) + 1, &type);
    };

    host.Send("AI Menu", "AI Go");

    EXPECT_EQ(firstAgain, first);
    ASSERT_NE(added, nullptr);
    EXPECT_NE(added, static_cast<char*>(first) + 1);
    EXPECT_EQ(addedDescribed, "art 'added'");
    EXPECT_EQ(pastTheBlock, simhost::kUnknownHandle);
    ASSERT_EQ(host.violations().size(), 1u);
    EXPECT_EQ(host.violations()[0].rfind("ArtGetType: unknown art handle ", 0), 0u)
        << host.violations()[0];
}

} // namespace
} // namespace simhost_self
