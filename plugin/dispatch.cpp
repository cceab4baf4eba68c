// Routing of host messages to the operations of Plugin.
#include "host/same_text.h"
#include "plugin/context_scope.h"
#include "plugin/plugin.h"
#include "plugin/result_codes.h"

namespace ai {
namespace {

using RouteAction = Result (*)(Plugin& plugin, void* message);

struct Route {
    const char* caller;
    const char* selector;
    RouteAction action;
};

// The notifier caller routes every selector through the notifier branch instead of this table.
constexpr const char kNotifierCaller[] = "AI Notifier";

// Searched in this order: the first equal caller ends the search, and within it the first equal
// selector. Several selectors are shared between callers, so the order is part of the protocol.
const Route kRoutes[] = {
    {"SP Access", "Unload", [](Plugin& p, void* m) { return p.OnUnload(m); }},
    {"SP Access", "Reload", [](Plugin& p, void* m) { return p.OnReload(m); }},
    {"SP Interface", "About", [](Plugin&, void*) { return kNoError; }},
    {"SP Interface", "Startup", [](Plugin&, void*) { return kNoError; }},
    {"SP Cache", "Plug-in Purge",
     [](Plugin& p, void*) { return p.OnCachePurge() != 0 ? kPurged : kNoError; }},
    {"SP Properties", "Acquire", [](Plugin& p, void* m) { return p.HandlePropertyAcquire(m); }},
    {"SP Properties", "Release", [](Plugin& p, void* m) { return p.HandlePropertyRelease(m); }},
    {kNotifierCaller, nullptr, nullptr},
    {"Action Manager", "Do Action", [](Plugin& p, void* m) { return p.HandleActionDo(m); }},
    {"AI Menu", "AI Go", [](Plugin& p, void* m) { return p.HandleMenuGo(m); }},
    {"AI Menu", "AI Update", [](Plugin& p, void* m) { return p.HandleMenuUpdate(m); }},
    {"AI Filter", "AI Get Parameters",
     [](Plugin& p, void* m) { return p.HandleFilterGetParameters(m); }},
    {"AI Filter", "AI Go", [](Plugin& p, void* m) { return p.HandleFilterGo(m); }},
    {"AI Plugin Group", "AI Notify Edits",
     [](Plugin& p, void* m) { return p.HandlePluginGroupNotifyEdits(m); }},
    {"AI Plugin Group", "AI Update",
     [](Plugin& p, void* m) { return p.HandlePluginGroupUpdate(m); }},
    {"AI File Format", "AI Get Parameters",
     [](Plugin& p, void* m) { return p.HandleFileFormatGetParameters(m); }},
    {"AI File Format", "AI Go", [](Plugin& p, void* m) { return p.HandleFileFormatGo(m); }},
    {"AI File Format", "AI Check", [](Plugin& p, void* m) { return p.HandleFileFormatCheck(m); }},
    {"AI File Format", "AI Update AI140",
     [](Plugin& p, void* m) { return p.HandleFileFormatUpdate(m); }},
    {"AI File Format", "Do Action",
     [](Plugin& p, void* m) { return p.HandleFileFormatDoAction(m); }},
    {"AI Tool", "AI Edit Options", [](Plugin& p, void* m) { return p.HandleToolEditOptions(m); }},
    {"AI Tool", "AI Track Cursor", [](Plugin& p, void* m) { return p.HandleToolTrackCursor(m); }},
    {"AI Tool", "AI Mouse Down", [](Plugin& p, void* m) { return p.HandleToolMouseDown(m); }},
    {"AI Tool", "AI Mouse Drag", [](Plugin& p, void* m) { return p.HandleToolMouseDrag(m); }},
    {"AI Tool", "AI Mouse Up", [](Plugin& p, void* m) { return p.HandleToolMouseUp(m); }},
    {"AI Tool", "AI Select", [](Plugin& p, void* m) { return p.HandleToolSelect(m); }},
    {"AI Tool", "AI Deselect", [](Plugin& p, void* m) { return p.HandleToolDeselect(m); }},
    {"AI Tool", "AI Reselect", [](Plugin& p, void* m) { return p.HandleToolReselect(m); }},
    {"AI Tool", "AI Decrease Diameter",
     [](Plugin& p, void* m) { return p.HandleToolDecreaseDiameter(m); }},
    {"AI Tool", "AI Increase Diameter",
     [](Plugin& p, void* m) { return p.HandleToolIncreaseDiameter(m); }},
    {"AI Live Effect", "AI Live Effect Edit Parameters",
     [](Plugin& p, void* m) { return p.HandleLiveEffectEditParameters(m); }},
    {"AI Live Effect", "AI Live Effect Go Live",
     [](Plugin& p, void* m) { return p.HandleLiveEffectGoLive(m); }},
    {"AI Live Effect", "AI Live Effect Interpolate Parameters",
     [](Plugin& p, void* m) { return p.HandleLiveEffectInterpolate(m); }},
    {"AI Live Effect", "AI Live Effect Input Type",
     [](Plugin& p, void* m) { return p.HandleLiveEffectInputType(m); }},
    {"AI Live Effect", "AI Live Effect Scale Parameters",
     [](Plugin& p, void* m) { return p.HandleLiveEffectScaleParameters(m); }},
    {"AI Live Effect", "AI Live Effect Convert Color Space",
     [](Plugin& p, void* m) { return p.HandleLiveEffectConvertColorSpace(m); }},
    {"AI Live Effect", "AI Live Effect Adjust Colors",
     [](Plugin& p, void* m) { return p.HandleLiveEffectAdjustColors(m); }},
    {"AI Live Effect", "AI Live Effect Handle Merge",
     [](Plugin& p, void* m) { return p.HandleLiveEffectMerge(m); }},
    {"AI Timer", "AI Go", [](Plugin& p, void* m) { return p.HandleTimerGo(m); }},
    {"AI Clipboard", "AI Go", [](Plugin& p, void* m) { return p.HandleClipboardGo(m); }},
    {"AI Clipboard", "AI Can Copy", [](Plugin& p, void* m) { return p.HandleClipboardCanCopy(m); }},
    {"AI Clipboard", "AI Clone", [](Plugin& p, void* m) { return p.HandleClipboardClone(m); }},
    {"AI Clipboard", "AI Dispose", [](Plugin& p, void* m) { return p.HandleClipboardDispose(m); }},
    {"Workspace Manager", "Write Workspace",
     [](Plugin& p, void* m) { return p.HandleWorkspaceWrite(m); }},
    {"Workspace Manager", "Restore Workspace",
     [](Plugin& p, void* m) { return p.HandleWorkspaceRestore(m); }},
    {"Workspace Manager", "Default Workspace",
     [](Plugin& p, void* m) { return p.HandleWorkspaceDefault(m); }},
};

} // namespace

Result Plugin::Dispatch(const char* caller, const char* selector, void* message) {
    BeforeDispatch();

    const Route* route = kRoutes;
    const Route* const end = kRoutes + sizeof kRoutes / sizeof kRoutes[0];
    while (route != end && !SameText(route->caller, caller))
        ++route;
    if (route == end)
        return kNotHandled;
    if (route->action == nullptr)
        return RouteNotifier(selector, message);

    // Only the matched caller's own rows are tried; no later caller gets a chance.
    for (; route != end && SameText(route->caller, caller); ++route) {
        if (SameText(route->selector, selector))
            return route->action(*this, message);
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
