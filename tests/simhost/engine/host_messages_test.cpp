// The messages the host sends on its own account: a notification fires every notifier of its
// kind in the order they were registered and answers the first failure; a menu update with no
// item named goes to the module's first item that wants updates; a message that ends with a host
// string or an art list it made still live is counted, until the records are cleared.
#include <functional>
#include <string>
#include <vector>

#include "tests/simhost/support/simhost_fixture.h"

namespace simhost_self {
namespace {

// A module whose every message runs what the test gives it, with the message's payload.
std::function<Result(const BasicSuite&, Handle payload)> gOnMessage;

Result RunWithPayload(const char*, const char*, void* message) {
    const auto* record = static_cast<const MessageHeader*>(message);
    const Handle payload = *reinterpret_cast<const Handle*>(static_cast<const char*>(message) + 32);
    return gOnMessage(*record->basic, payload);
}

class HostMessages : public ::testing::Test {
protected:
    void SetUp() override { host.UseInProcessModule(&RunWithPayload); }

    simhost::SimHost host;
};

TEST_F(HostMessages, ANotificationFiresEachNotifierOfItsKindInOrderAndAnswersTheFirstFailure) {
    const Handle first = host.plugins().AddNotifier("first", "kind", host.pluginRef()).handle();
    host.plugins().AddNotifier("other", "another kind", host.pluginRef());
    const Handle second = host.plugins().AddNotifier("second", "kind", host.pluginRef()).handle();
    const Handle third = host.plugins().AddNotifier("third", "kind", host.pluginRef()).handle();
    std::vector<Handle> fired;
    gOnMessage = [&](const BasicSuite&, Handle notifier) -> Result {
        fired.push_back(notifier);
        return notifier == first ? 0 : notifier == second ? 7 : 9;
    };

    EXPECT_EQ(host.NotifyKind("kind"), 7);
    EXPECT_EQ(fired, (std::vector<Handle>{first, second, third}));
}

TEST_F(HostMessages, AnUpdateWithNoItemNamedGoesToTheModulesFirstItemThatWantsUpdates) {
    simhost::MenuGroup& group = host.menus().AddGroup("Module");
    host.menus().AddItem(group, "plain", "Plain", 0, host.pluginRef());
    char otherPlugin = 0;
    host.menus().AddItem(group, "others", "Others'", host::kMenuItemWantsUpdate, &otherPlugin);
    const Handle wanting =
        host.menus()
            .AddItem(group, "wanting", "Wanting", host::kMenuItemWantsUpdate, host.pluginRef())
            .handle();
    host.menus().AddItem(group, "later", "Later", host::kMenuItemWantsUpdate, host.pluginRef());
    std::vector<Handle> updated;
    gOnMessage = [&](const BasicSuite&, Handle item) -> Result {
        updated.push_back(item);
        return 0;
    };

    host.MenuUpdate();

    EXPECT_EQ(updated, std::vector<Handle>{wanting});
}

TEST_F(HostMessages, AMessageEndingWithAStringOrAnArtListItMadeStillLiveIsCounted) {
    enum class Leaves { String, ArtList, Nothing };
    host.document().Select(host.document().AddPath("path", {0, 10, 10, 0}));
    Leaves leaves = Leaves::Nothing;
    gOnMessage = [&](const BasicSuite& basic, Handle) -> Result {
        const void* table = nullptr;
        basic.SuiteAcquire("AI Unicode String Suite", 9, &table);
        const auto* strings = static_cast<const UnicodeStringSuite*>(table);
        basic.SuiteAcquire("AI Matching Art Suite", 7, &table);
        const auto* matching = static_cast<const MatchingArtSuite*>(table);
        basic.SuiteAcquire("AI MdMemory Suite", 3, &table);
        const auto* memory = static_cast<const MdMemorySuite*>(table);
        // Each message makes a string and an art list, and gives back all but what it leaves.
        HostTextHandle text = nullptr;
        strings->TextCreateFromBytes(&text, "x", 1, 0);
        ArtList list = nullptr;
        int32_t count = 0;
        const ArtMatchSpec any{kArtTypeAny, 0, 0, 0};
        matching->MatchingFindArt(&any, 1, &list, &count);
        if (leaves != Leaves::String)
            strings->TextDestroy(&text);
        if (leaves != Leaves::ArtList)
            memory->MemoryReleaseHandle(list);
        basic.SuiteRelease("AI Unicode String Suite", 9);
        basic.SuiteRelease("AI Matching Art Suite", 7);
        basic.SuiteRelease("AI MdMemory Suite", 3);
        return 0;
    };
    struct Step {
        Leaves leaves;
        uint32_t counted; // messages counted so far
    };
    for (const Step step : {Step{Leaves::Nothing, 0}, Step{Leaves::String, 1},
                            Step{Leaves::ArtList, 2}, Step{Leaves::Nothing, 2}}) {
        leaves = step.leaves;
        host.Send("AI Menu", "AI Go");
        EXPECT_EQ(host.messagesLeakingHandles(), step.counted) << static_cast<int>(step.leaves);
    }

    host.ClearRecords();

    EXPECT_EQ(host.messagesLeakingHandles(), 0u);
    EXPECT_TRUE(host.violations().empty());
}

} // namespace
} // namespace simhost_self
