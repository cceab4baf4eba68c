// Construction of Plugin and the defaults of its message operations.
#include "plugin/plugin.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "plugin/result_codes.h"

namespace ai {

Plugin::Plugin(Handle pluginRef) noexcept : pluginRef_(pluginRef) {
    SetName("Plugin");
}

Plugin::Plugin(State&& state) noexcept
    : pluginRef_(state.pluginRef), suiteHolder_(std::move(state.suiteHolder)),
      lockCount_(state.lockCount), accessRef_(state.accessRef),
      lastFailureCode_(state.lastFailureCode), failureRepeatSeconds_(state.failureRepeatSeconds),
      suppressRepeatedFailures_(state.suppressRepeatedFailures),
      lastFailureTime_(state.lastFailureTime), startedNotifier_(state.startedNotifier),
      shutdownNotifier_(state.shutdownNotifier) {
    std::memcpy(name_, state.name, sizeof name_);
}

// Touches no host resource: by the time an instance ends, shut-down or unload has already given
// the suites back.
Plugin::~Plugin() = default;

Plugin::State Plugin::TakeState() noexcept {
    State state{pluginRef_,
                {},
                std::move(suiteHolder_),
                lockCount_,
                accessRef_,
                lastFailureCode_,
                failureRepeatSeconds_,
                suppressRepeatedFailures_,
                lastFailureTime_,
                startedNotifier_,
                shutdownNotifier_};
    std::memcpy(state.name, name_, sizeof name_);
    return state;
}

void Plugin::SetName(const char* name) noexcept {
    std::strncpy(name_, name, kNameCapacity - 1);
    name_[kNameCapacity - 1] = '\0';
}

void Plugin::CopyName(char* buffer, uint32_t capacity) {
    const size_t length = std::min<size_t>(std::strlen(name_), capacity);
    std::memcpy(buffer, name_, length);
    buffer[length] = '\0';
}

Result Plugin::OnApplicationStarted() {
    return 0;
}
Result Plugin::OnApplicationShutdown() {
    return 0;
}
Result Plugin::OnCachePurge() {
    return 0;
}
Result Plugin::SetModuleInstance(Plugin*) {
    return 0;
}
Result Plugin::CompleteStartup() {
    return 0;
}
Result Plugin::OnSuitesReady() {
    return 0;
}
Result Plugin::OnBeforeUnload() {
    return 0;
}

Result Plugin::BeforeDispatch() {
    if (suiteHolder_)
        suiteHolder_->AcquireOptional();
    return 0;
}

Result Plugin::HandleNotify(void*) {
    return 0;
}
Result Plugin::HandleActionDo(void*) {
    return 0;
}
Result Plugin::HandleToolReselect(void*) {
    return 0;
}
Result Plugin::HandleToolDecreaseDiameter(void*) {
    return 0;
}
Result Plugin::HandleToolIncreaseDiameter(void*) {
    return 0;
}

// Messages a product has to opt into.
Result Plugin::HandlePropertyAcquire(void*) {
    return kNotHandled;
}
Result Plugin::HandlePropertyRelease(void*) {
    return kNotHandled;
}
Result Plugin::HandleMenuGo(void*) {
    return kNotHandled;
}
Result Plugin::HandleMenuUpdate(void*) {
    return kNotHandled;
}
Result Plugin::HandleFilterGetParameters(void*) {
    return kNotHandled;
}
Result Plugin::HandleFilterGo(void*) {
    return kNotHandled;
}
Result Plugin::HandlePluginGroupNotifyEdits(void*) {
    return kNotHandled;
}
Result Plugin::HandlePluginGroupUpdate(void*) {
    return kNotHandled;
}
Result Plugin::HandleFileFormatGetParameters(void*) {
    return kNotHandled;
}
Result Plugin::HandleFileFormatGo(void*) {
    return kNotHandled;
}
Result Plugin::HandleFileFormatCheck(void*) {
    return kNotHandled;
}
Result Plugin::HandleFileFormatUpdate(void*) {
    return kNotHandled;
}
Result Plugin::HandleFileFormatDoAction(void*) {
    return kNotHandled;
}
Result Plugin::HandleToolEditOptions(void*) {
    return kNotHandled;
}
Result Plugin::HandleToolTrackCursor(void*) {
    return kNotHandled;
}
Result Plugin::HandleToolMouseDown(void*) {
    return kNotHandled;
}
Result Plugin::HandleToolMouseDrag(void*) {
    return kNotHandled;
}
Result Plugin::HandleToolMouseUp(void*) {
    return kNotHandled;
}
Result Plugin::HandleToolSelect(void*) {
    return kNotHandled;
}
Result Plugin::HandleToolDeselect(void*) {
    return kNotHandled;
}
Result Plugin::HandleLiveEffectEditParameters(void*) {
    return kNotHandled;
}
Result Plugin::HandleLiveEffectGoLive(void*) {
    return kNotHandled;
}
Result Plugin::HandleLiveEffectInterpolate(void*) {
    return kNotHandled;
}
Result Plugin::HandleLiveEffectInputType(void*) {
    return kNotHandled;
}
Result Plugin::HandleLiveEffectConvertColorSpace(void*) {
    return kNotHandled;
}
Result Plugin::HandleLiveEffectScaleParameters(void*) {
    return kNotHandled;
}
Result Plugin::HandleLiveEffectAdjustColors(void*) {
    return kNotHandled;
}
Result Plugin::HandleLiveEffectMerge(void*) {
    return kNotHandled;
}
Result Plugin::HandleTimerGo(void*) {
    return kNotHandled;
}
Result Plugin::HandleClipboardGo(void*) {
    return kNotHandled;
}
Result Plugin::HandleClipboardCanCopy(void*) {
    return kNotHandled;
}
Result Plugin::HandleClipboardClone(void*) {
    return kNotHandled;
}
Result Plugin::HandleClipboardDispose(void*) {
    return kNotHandled;
}
Result Plugin::HandleWorkspaceWrite(void*) {
    return kNotHandled;
}
Result Plugin::HandleWorkspaceRestore(void*) {
    return kNotHandled;
}
Result Plugin::HandleWorkspaceDefault(void*) {
    return kNotHandled;
}

} // namespace ai
