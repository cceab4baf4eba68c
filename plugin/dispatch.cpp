// Routing of host messages to the operations of Plugin.
#include <string_view>

#include "host/same_text.h"
#include "plugin/context_scope.h"
#include "plugin/plugin.h"
#include "plugin/result_codes.h"

namespace ai {
namespace {

using RouteAction = Result (*)(Plugin& plugin, void* message);

struct SelectorRoute {
    std::string_view selector;
    RouteAction action;
};

// The notifier caller routes every selector through the notifier branch instead of a selector.
constexpr std::string_view kNotifierCaller = "AI Notifier";

constexpr SelectorRoute kAccess[] = {
    {"Unload", [](Plugin& p, void* m) { return p.OnUnload(m); }},
    {"Reload", [](Plugin& p, void* m) { return p.OnReload(m); }},
};
constexpr SelectorRoute kInterface[] = {
    {"About", [](Plugin&, void*) { return kNoError; }},
    {"Startup", [](Plugin&, void*) { return kNoError; }},
};
constexpr SelectorRoute kCache[] = {
    {"Plug-in Purge", [](Plugin& p, void*) { return p.OnCachePurge() != 0 ? kPurged : kNoError; }},
};
constexpr SelectorRoute kProperties[] = {
    {"Acquire", [](Plugin& p, void* m) { return p.HandlePropertyAcquire(m); }},
    {"Release", [](Plugin& p, void* m) { return p.HandlePropertyRelease(m); }},
};
constexpr SelectorRoute kActionManager[] = {
    {"Do Action", [](Plugin& p, void* m) { return p.HandleActionDo(m); }},
};
constexpr SelectorRoute kMenu[] = {
    {"AI Go", [](Plugin& p, void* m) { return p.HandleMenuGo(m); }},
    {"AI Update", [](Plugin& p, void* m) { return p.HandleMenuUpdate(m); }},
};
constexpr SelectorRoute kFilter[] = {
    {"AI Get Parameters", [](Plugin& p, void* m) { return p.HandleFilterGetParameters(m); }},
    {"AI Go", [](Plugin& p, void* m) { return p.HandleFilterGo(m); }},
};
constexpr SelectorRoute kPluginGroup[] = {
    {"AI Notify Edits", [](Plugin& p, void* m) { return p.HandlePluginGroupNotifyEdits(m); }},
    {"AI Update", [](Plugin& p, void* m) { return p.HandlePluginGroupUpdate(m); }},
};
constexpr SelectorRoute kFileFormat[] = {
    {"AI Get Parameters", [](Plugin& p, void* m) { return p.HandleFileFormatGetParameters(m); }},
    {"AI Go", [](Plugin& p, void* m) { return p.HandleFileFormatGo(m); }},
    {"AI Check", [](Plugin& p, void* m) { return p.HandleFileFormatCheck(m); }},
    {"AI Update AI140", [](Plugin& p, void* m) { return p.HandleFileFormatUpdate(m); }},
    {"Do Action", [](Plugin& p, void* m) { return p.HandleFileFormatDoAction(m); }},
};
constexpr SelectorRoute kTool[] = {
    {"AI Edit Options", [](Plugin& p, void* m) { return p.HandleToolEditOptions(m); }},
    {"AI Track Cursor", [](Plugin& p, void* m) { return p.HandleToolTrackCursor(m); }},
    {"AI Mouse Down", [](Plugin& p, void* m) { return p.HandleToolMouseDown(m); }},
    {"AI Mouse Drag", [](Plugin& p, void* m) { return p.HandleToolMouseDrag(m); }},
    {"AI Mouse Up", [](Plugin& p, void* m) { return p.HandleToolMouseUp(m); }},
    {"AI Select", [](Plugin& p, void* m) { return p.HandleToolSelect(m); }},
    {"AI Deselect", [](Plugin& p, void* m) { return p.HandleToolDeselect(m); }},
    {"AI Reselect", [](Plugin& p, void* m) { return p.HandleToolReselect(m); }},
    {"AI Decrease Diameter", [](Plugin& p, void* m) { return p.HandleToolDecreaseDiameter(m); }},
    {"AI Increase Diameter", [](Plugin& p, void* m) { return p.HandleToolIncreaseDiameter(m); }},
};
constexpr SelectorRoute kLiveEffect[] = {
    {"AI Live Effect Edit Parameters",
     [](Plugin& p, void* m) { return p.HandleLiveEffectEditParameters(m); }},
    {"AI Live Effect Go Live", [](Plugin& p, void* m) { return p.HandleLiveEffectGoLive(m); }},
    {"AI Live Effect Interpolate Parameters",
     [](Plugin& p, void* m) { return p.HandleLiveEffectInterpolate(m); }},
    {"AI Live Effect Input Type",
     [](Plugin& p, void* m) { return p.HandleLiveEffectInputType(m); }},
    {"AI Live Effect Scale Parameters",
     [](Plugin& p, void* m) { return p.HandleLiveEffectScaleParameters(m); }},
    {"AI Live Effect Convert Color Space",
     [](Plugin& p, void* m) { return p.HandleLiveEffectConvertColorSpace(m); }},
    {"AI Live Effect Adjust Colors",
     [](Plugin& p, void* m) { return p.HandleLiveEffectAdjustColors(m); }},
    {"AI Live Effect Handle Merge", [](Plugin& p, void* m) { return p.HandleLiveEffectMerge(m); }},
};
constexpr SelectorRoute kTimer[] = {
    {"AI Go", [](Plugin& p, void* m) { return p.HandleTimerGo(m); }},
};
constexpr SelectorRoute kClipboard[] = {
    {"AI Go", [](Plugin& p, void* m) { return p.HandleClipboardGo(m); }},
    {"AI Can Copy", [](Plugin& p, void* m) { return p.HandleClipboardCanCopy(m); }},
    {"AI Clone", [](Plugin& p, void* m) { return p.HandleClipboardClone(m); }},
    {"AI Dispose", [](Plugin& p, void* m) { return p.HandleClipboardDispose(m); }},
};
constexpr SelectorRoute kWorkspace[] = {
    {"Write Workspace", [](Plugin& p, void* m) { return p.HandleWorkspaceWrite(m); }},
    {"Restore Workspace", [](Plugin& p, void* m) { return p.HandleWorkspaceRestore(m); }},
    {"Default Workspace", [](Plugin& p, void* m) { return p.HandleWorkspaceDefault(m); }},
};

// Tries one caller's selectors in their order. Made for each caller's table, so that the
// compiler sees the names: lengths are compared first and a name of another length is passed
// over without reading its bytes. Most messages come from callers far down the table and often
// (the menu update after every change of the selection).
template <const auto& kSelectors>
Result RouteSelector(Plugin& plugin, std::string_view selector, void* message) {
    for (const SelectorRoute& route : kSelectors) {
        if (SameText(route.selector, selector))
            return route.action(plugin, message);
    }
    return kNotHandled;
}

using SelectorRouter = Result (*)(Plugin& plugin, std::string_view selector, void* message);

struct CallerRoutes {
    std::string_view caller;
    SelectorRouter routeSelector; // null for the notifier caller
};

// Searched in this order: the first equal caller ends the search, and within it the first equal
// selector. Several selectors are shared between callers, so a selector is only ever looked for
// among its own caller's.
constexpr CallerRoutes kCallers[] = {
    {"SP Access", RouteSelector<kAccess>},
    {"SP Interface", RouteSelector<kInterface>},
    {"SP Cache", RouteSelector<kCache>},
    {"SP Properties", RouteSelector<kProperties>},
    {kNotifierCaller, nullptr},
    {"Action Manager", RouteSelector<kActionManager>},
    {"AI Menu", RouteSelector<kMenu>},
    {"AI Filter", RouteSelector<kFilter>},
    {"AI Plugin Group", RouteSelector<kPluginGroup>},
    {"AI File Format", RouteSelector<kFileFormat>},
    {"AI Tool", RouteSelector<kTool>},
    {"AI Live Effect", RouteSelector<kLiveEffect>},
    {"AI Timer", RouteSelector<kTimer>},
    {"AI Clipboard", RouteSelector<kClipboard>},
    {"Workspace Manager", RouteSelector<kWorkspace>},
};

} // namespace

Result Plugin::Dispatch(const char* caller, const char* selector, void* message) {
    BeforeDispatch();

    const std::string_view callerName = caller;
    for (const CallerRoutes& routes : kCallers) {
        if (!SameText(routes.caller, callerName))
            continue;
        if (routes.routeSelector == nullptr)
            return RouteNotifier(selector, message);
        // Only the matched caller's own selectors are tried; no later caller gets a chance.
        return routes.routeSelector(*this, selector, message);
    }
    return kNotHandled;
}

Result Plugin::RouteNotifier(const char* selector, void* message) {
    const auto* record = static_cast<const NotifierMessage*>(message);
    ContextScope context(record->header.pluginRef);

    Result result = kNotHandled;
    if (record->notifier == startedNotifier_)
        result = OnApplicationStarted();
    else if (record->notifier == shutdownNotifier_)
        result = OnApplicationShutdown();

    if ((result == kNoError || result == kNotHandled) && SameText(selector, "AI Notify"))
        result = HandleNotify(message);
    return result;
}

} // namespace ai
