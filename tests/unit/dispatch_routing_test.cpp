// Which caller and selector reach which operation, and what the base class answers by default.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/suite_pointers.h"
#include "plugin/plugin.h"
#include "plugin/result_codes.h"
#include "tests/unit/support/recording_host.h"

namespace {

constexpr Result kSpyResult = 7;

// Records which operation a message reached; every message operation answers kSpyResult.
class SpyPlugin : public ai::Plugin {
public:
    SpyPlugin() : Plugin(nullptr) {}
    std::vector<std::string> reached;
    Result purgeResult = 0;

#define SPY(op)                                                                                    \
    Result op(void*) override {                                                                    \
        reached.push_back(#op);                                                                    \
        return kSpyResult;                                                                         \
    }
    SPY(OnUnload)
    SPY(OnReload)
    SPY(HandlePropertyAcquire)
    SPY(HandlePropertyRelease)
    SPY(HandleNotify)
    SPY(HandleActionDo)
    SPY(HandleMenuGo)
    SPY(HandleMenuUpdate)
    SPY(HandleFilterGetParameters)
    SPY(HandleFilterGo)
    SPY(HandlePluginGroupNotifyEdits)
    SPY(HandlePluginGroupUpdate)
    SPY(HandleFileFormatGetParameters)
    SPY(HandleFileFormatGo)
    SPY(HandleFileFormatCheck)
    SPY(HandleFileFormatUpdate)
    SPY(HandleFileFormatDoAction)
    SPY(HandleToolEditOptions)
    SPY(HandleToolTrackCursor)
    SPY(HandleToolMouseDown)
    SPY(HandleToolMouseDrag)
    SPY(HandleToolMouseUp)
    SPY(HandleToolSelect)
    SPY(HandleToolDeselect)
    SPY(HandleToolReselect)
    SPY(HandleToolDecreaseDiameter)
    SPY(HandleToolIncreaseDiameter)
    SPY(HandleLiveEffectEditParameters)
    SPY(HandleLiveEffectGoLive)
    SPY(HandleLiveEffectInterpolate)
    SPY(HandleLiveEffectInputType)
    SPY(HandleLiveEffectConvertColorSpace)
    SPY(HandleLiveEffectScaleParameters)
    SPY(HandleLiveEffectAdjustColors)
    SPY(HandleLiveEffectMerge)
    SPY(HandleTimerGo)
    SPY(HandleClipboardGo)
    SPY(HandleClipboardCanCopy)
    SPY(HandleClipboardClone)
    SPY(HandleClipboardDispose)
    SPY(HandleWorkspaceWrite)
    SPY(HandleWorkspaceRestore)
    SPY(HandleWorkspaceDefault)
#undef SPY

    Result OnCachePurge() override {
        reached.push_back("OnCachePurge");
        return purgeResult;
    }
    Result OnApplicationStarted() override {
        reached.push_back("OnApplicationStarted");
        return notificationResult;
    }
    Result OnApplicationShutdown() override {
        reached.push_back("OnApplicationShutdown");
        return notificationResult;
    }
    // What the application-started and -shutdown operations answer.
    Result notificationResult = 0;
    Result BeforeDispatch() override {
        reached.push_back("BeforeDispatch");
        return kSpyResult;
    }
};

struct RouteCase {
    const char* caller;
    const char* selector;
    const char* operation; // "" when no operation may be called
    Result result;
};

const RouteCase kRouteCases[] = {
    {"SP Access", "Unload", "OnUnload", kSpyResult},
    {"SP Access", "Reload", "OnReload", kSpyResult},
    {"SP Interface", "About", "", 0},
    {"SP Interface", "Startup", "", 0},
    {"SP Cache", "Plug-in Purge", "OnCachePurge", 0},
    {"SP Properties", "Acquire", "HandlePropertyAcquire", kSpyResult},
    {"SP Properties", "Release", "HandlePropertyRelease", kSpyResult},
    {"Action Manager", "Do Action", "HandleActionDo", kSpyResult},
    {"AI Menu", "AI Go", "HandleMenuGo", kSpyResult},
    {"AI Menu", "AI Update", "HandleMenuUpdate", kSpyResult},
    {"AI Filter", "AI Get Parameters", "HandleFilterGetParameters", kSpyResult},
    {"AI Filter", "AI Go", "HandleFilterGo", kSpyResult},
    {"AI Plugin Group", "AI Notify Edits", "HandlePluginGroupNotifyEdits", kSpyResult},
    {"AI Plugin Group", "AI Update", "HandlePluginGroupUpdate", kSpyResult},
    {"AI File Format", "AI Get Parameters", "HandleFileFormatGetParameters", kSpyResult},
    {"AI File Format", "AI Go", "HandleFileFormatGo", kSpyResult},
    {"AI File Format", "AI Check", "HandleFileFormatCheck", kSpyResult},
    {"AI File Format", "AI Update AI140", "HandleFileFormatUpdate", kSpyResult},
    {"AI File Format", "Do Action", "HandleFileFormatDoAction", kSpyResult},
    {"AI Tool", "AI Edit Options", "HandleToolEditOptions", kSpyResult},
    {"AI Tool", "AI Track Cursor", "HandleToolTrackCursor", kSpyResult},
    {"AI Tool", "AI Mouse Down", "HandleToolMouseDown", kSpyResult},
    {"AI Tool", "AI Mouse Drag", "HandleToolMouseDrag", kSpyResult},
    {"AI Tool", "AI Mouse Up", "HandleToolMouseUp", kSpyResult},
    {"AI Tool", "AI Select", "HandleToolSelect", kSpyResult},
    {"AI Tool", "AI Deselect", "HandleToolDeselect", kSpyResult},
    {"AI Tool", "AI Reselect", "HandleToolReselect", kSpyResult},
    {"AI Tool", "AI Decrease Diameter", "HandleToolDecreaseDiameter", kSpyResult},
    {"AI Tool", "AI Increase Diameter", "HandleToolIncreaseDiameter", kSpyResult},
    {"AI Live Effect", "AI Live Effect Edit Parameters", "HandleLiveEffectEditParameters",
     kSpyResult},
    {"AI Live Effect", "AI Live Effect Go Live", "HandleLiveEffectGoLive", kSpyResult},
    {"AI Live Effect", "AI Live Effect Interpolate Parameters", "HandleLiveEffectInterpolate",
     kSpyResult},
    {"AI Live Effect", "AI Live Effect Input Type", "HandleLiveEffectInputType", kSpyResult},
    {"AI Live Effect", "AI Live Effect Scale Parameters", "HandleLiveEffectScaleParameters",
     kSpyResult},
    {"AI Live Effect", "AI Live Effect Convert Color Space", "HandleLiveEffectConvertColorSpace",
     kSpyResult},
    {"AI Live Effect", "AI Live Effect Adjust Colors", "HandleLiveEffectAdjustColors", kSpyResult},
    {"AI Live Effect", "AI Live Effect Handle Merge", "HandleLiveEffectMerge", kSpyResult},
    {"AI Timer", "AI Go", "HandleTimerGo", kSpyResult},
    {"AI Clipboard", "AI Go", "HandleClipboardGo", kSpyResult},
    {"AI Clipboard", "AI Can Copy", "HandleClipboardCanCopy", kSpyResult},
    {"AI Clipboard", "AI Clone", "HandleClipboardClone", kSpyResult},
    {"AI Clipboard", "AI Dispose", "HandleClipboardDispose", kSpyResult},
    {"Workspace Manager", "Write Workspace", "HandleWorkspaceWrite", kSpyResult},
    {"Workspace Manager", "Restore Workspace", "HandleWorkspaceRestore", kSpyResult},
    {"Workspace Manager", "Default Workspace", "HandleWorkspaceDefault", kSpyResult},
    // Not routed: the first equal caller ends the search, selectors and callers are exact.
    {"AI Menu", "AI Check", "", ai::kNotHandled},
    {"AI Plugin Group", "AI Go", "", ai::kNotHandled},
    {"AI Nowhere", "AI Go", "", ai::kNotHandled},
    {"ai menu", "AI Go", "", ai::kNotHandled},
    {"AI Menu", "AI go", "", ai::kNotHandled},
    {"AI Menu ", "AI Go", "", ai::kNotHandled},
    // A selector that begins with a routed one, or that a routed one begins with, is another.
    {"AI Menu", "AI Update AI140", "", ai::kNotHandled},
    {"AI File Format", "AI Update", "", ai::kNotHandled},
    // Names of a routed name's length, or that differ from one only in their last byte.
    {"AI Menv", "AI Go", "", ai::kNotHandled},
    {"AI Men", "AI Go", "", ai::kNotHandled},
    {"AI Menu", "AI Updatf", "", ai::kNotHandled},
    {"AI Menu", "AI Updat", "", ai::kNotHandled},
    {"AI Tool", "AI Update", "", ai::kNotHandled},
    {"AI Notifie", "AI Notify", "", ai::kNotHandled},
    {"", "", "", ai::kNotHandled},
};

TEST(DispatchRouting, EveryRowReachesItsOperationAfterBeforeDispatch) {
    for (const RouteCase& row : kRouteCases) {
        SCOPED_TRACE(std::string(row.caller) + " / " + row.selector);
        SpyPlugin plugin;
        MessageHeader header{};
        EXPECT_EQ(plugin.Dispatch(row.caller, row.selector, &header), row.result);
        std::vector<std::string> expected{"BeforeDispatch"};
        if (*row.operation != '\0')
            expected.push_back(row.operation);
        EXPECT_EQ(plugin.reached, expected);
    }
}

TEST(DispatchRouting, PurgeAnswersPurgedWhenSomethingWasFreed) {
    SpyPlugin plugin;
    MessageHeader header{};
    plugin.purgeResult = 3;
    EXPECT_EQ(plugin.Dispatch("SP Cache", "Plug-in Purge", &header), ai::kPurged);
    EXPECT_EQ(ai::kPurged, 0x70466C73);
}

struct DefaultCase {
    const char* caller;
    const char* selector;
    Result result;
};

// What the base class answers for messages a product does not override.
const DefaultCase kDefaultCases[] = {
    {"SP Cache", "Plug-in Purge", 0},
    {"SP Properties", "Acquire", ai::kNotHandled},
    {"Action Manager", "Do Action", 0},
    {"AI File Format", "Do Action", ai::kNotHandled},
    {"AI Menu", "AI Go", ai::kNotHandled},
    {"AI Menu", "AI Update", ai::kNotHandled},
    {"AI Tool", "AI Deselect", ai::kNotHandled},
    {"AI Tool", "AI Reselect", 0},
    {"AI Tool", "AI Decrease Diameter", 0},
    {"AI Tool", "AI Increase Diameter", 0},
    {"AI Live Effect", "AI Live Effect Handle Merge", ai::kNotHandled},
    {"Workspace Manager", "Default Workspace", ai::kNotHandled},
};

TEST(DispatchRouting, BaseDefaults) {
    for (const DefaultCase& row : kDefaultCases) {
        SCOPED_TRACE(std::string(row.caller) + " / " + row.selector);
        ai::Plugin plugin(nullptr);
        MessageHeader header{};
        EXPECT_EQ(plugin.Dispatch(row.caller, row.selector, &header), row.result);
    }
}

class NotifierBranch : public ::testing::Test {
protected:
    void SetUp() override {
        host::gContextSuite = nullptr;
        plugin.reached.clear();
    }
    void TearDown() override { host::gContextSuite = nullptr; }

    // Starts the plug-in so that it holds notifier handles, then forgets the calls so far.
    Result Notify(Handle notifier, const char* selector) {
        NotifierMessage message{testing_support::MakeHeader(host), notifier};
        return plugin.Dispatch("AI Notifier", selector, &message);
    }

    testing_support::RecordingHost host;
    SpyPlugin plugin;
};

enum class Own { Started, Shutdown };

struct OwnNotifierCase {
    Own notifier;
    const char* selector;
    Result operationResult; // what OnApplicationStarted or OnApplicationShutdown answers
    std::vector<std::string> reached;
    Result result;
};

const OwnNotifierCase kOwnNotifierCases[] = {
    {Own::Started,
     "AI Notify",
     0,
     {"BeforeDispatch", "OnApplicationStarted", "HandleNotify"},
     kSpyResult},
    {Own::Shutdown,
     "AI Notify",
     0,
     {"BeforeDispatch", "OnApplicationShutdown", "HandleNotify"},
     kSpyResult},
    {Own::Started, "AI Something Else", 0, {"BeforeDispatch", "OnApplicationStarted"}, 0},
    // An own operation that did not handle the message still lets HandleNotify run.
    {Own::Started,
     "AI Notify",
     ai::kNotHandled,
     {"BeforeDispatch", "OnApplicationStarted", "HandleNotify"},
     kSpyResult},
    // A failed own operation ends the branch with its code: HandleNotify does not run.
    {Own::Started, "AI Notify", 0x1234, {"BeforeDispatch", "OnApplicationStarted"}, 0x1234},
    {Own::Shutdown, "AI Notify", 0x1234, {"BeforeDispatch", "OnApplicationShutdown"}, 0x1234},
};

TEST_F(NotifierBranch, OwnNotifiersRunTheirOperationThenHandleNotify) {
    MessageHeader header = testing_support::MakeHeader(host);
    ASSERT_EQ(plugin.Plugin::OnStartup(&header), 0);
    const Handle started = plugin.StartedNotifier();
    const Handle shutdown = plugin.ShutdownNotifier();
    ASSERT_NE(started, shutdown);

    for (const OwnNotifierCase& row : kOwnNotifierCases) {
        SCOPED_TRACE(std::string(row.notifier == Own::Started ? "started" : "shutdown") + " / " +
                     row.selector + " / " + std::to_string(row.operationResult));
        plugin.reached.clear();
        plugin.notificationResult = row.operationResult;
        EXPECT_EQ(Notify(row.notifier == Own::Started ? started : shutdown, row.selector),
                  row.result);
        EXPECT_EQ(plugin.reached, row.reached);
    }
    plugin.OnShutdown(&header);
}

TEST_F(NotifierBranch, ForeignNotifierEntersAndLeavesTheContextOnce) {
    MessageHeader header = testing_support::MakeHeader(host);
    ASSERT_EQ(plugin.Plugin::OnStartup(&header), 0);
    plugin.reached.clear();
    host.calls.clear();

    EXPECT_EQ(Notify(reinterpret_cast<Handle>(0xF00), "AI Other"), ai::kNotHandled);
    EXPECT_EQ(plugin.reached, std::vector<std::string>{"BeforeDispatch"});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ContextPushApp()", "ContextPopApp(0xc0)"}));

    plugin.reached.clear();
    EXPECT_EQ(Notify(reinterpret_cast<Handle>(0xF00), "AI Notify"), kSpyResult);
    EXPECT_EQ(plugin.reached, (std::vector<std::string>{"BeforeDispatch", "HandleNotify"}));
    plugin.OnShutdown(&header);
}

TEST_F(NotifierBranch, NoContextCallsWithoutTheContextSuite) {
    EXPECT_EQ(Notify(reinterpret_cast<Handle>(0xF00), "AI Notify"), kSpyResult);
    EXPECT_TRUE(host.calls.empty());
}

} // namespace
