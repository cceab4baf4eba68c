// Plugin: the framework base class, with one virtual operation for every kind of host message.
//
// The declaration order of the virtual operations is the order of the class's virtual table and
// must not change. A product derives from Plugin and overrides only what it handles; every other
// operation answers with its default (mostly kNotHandled).
#pragma once

#include <cstdint>
#include <memory>

#include "host/abi_types.h"
#include "host/suite_holder.h"

namespace ai {

class Plugin {
public:
    static constexpr int32_t kNameCapacity = 256;

    explicit Plugin(Handle pluginRef) noexcept;
    virtual ~Plugin();

    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    // Failure reporting: silent codes and repeats within the interval never reach the alert.
    virtual void ReportFailure(Result code, const char* caller, const char* selector,
                               void* message);
    virtual Result AdjustAccessLock(bool take);
    virtual Result OnStartup(void* message);
    virtual Result OnApplicationStarted();
    virtual Result OnApplicationShutdown();
    virtual Result OnShutdown(void* message);
    virtual Result OnUnload(void* message);
    virtual Result OnReload(void* message);
    virtual Result HandlePropertyAcquire(void* message);
    virtual Result HandlePropertyRelease(void* message);
    // Copies the name, cut to capacity characters; the buffer holds capacity + 1.
    virtual void CopyName(char* buffer, uint32_t capacity);
    virtual Result OnCachePurge();
    virtual Result Dispatch(const char* caller, const char* selector, void* message);
    virtual Result SetModuleInstance(Plugin* instance);
    virtual Result CompleteStartup();
    virtual Result OnSuitesReady();
    virtual Result OnBeforeUnload();
    virtual Result BeforeDispatch();
    virtual Result HandleNotify(void* message);
    virtual Result HandleActionDo(void* message);
    virtual Result HandleMenuGo(void* message);
    virtual Result HandleMenuUpdate(void* message);
    virtual Result HandleFilterGetParameters(void* message);
    virtual Result HandleFilterGo(void* message);
    virtual Result HandlePluginGroupNotifyEdits(void* message);
    virtual Result HandlePluginGroupUpdate(void* message);
    virtual Result HandleFileFormatGetParameters(void* message);
    virtual Result HandleFileFormatGo(void* message);
    virtual Result HandleFileFormatCheck(void* message);
    virtual Result HandleFileFormatUpdate(void* message);
    virtual Result HandleFileFormatDoAction(void* message);
    virtual Result HandleToolEditOptions(void* message);
    virtual Result HandleToolTrackCursor(void* message);
    virtual Result HandleToolMouseDown(void* message);
    virtual Result HandleToolMouseDrag(void* message);
    virtual Result HandleToolMouseUp(void* message);
    virtual Result HandleToolSelect(void* message);
    virtual Result HandleToolDeselect(void* message);
    virtual Result HandleToolReselect(void* message);
    virtual Result HandleToolDecreaseDiameter(void* message);
    virtual Result HandleToolIncreaseDiameter(void* message);
    virtual Result HandleLiveEffectEditParameters(void* message);
    virtual Result HandleLiveEffectGoLive(void* message);
    virtual Result HandleLiveEffectInterpolate(void* message);
    virtual Result HandleLiveEffectInputType(void* message);
    virtual Result HandleLiveEffectConvertColorSpace(void* message);
    virtual Result HandleLiveEffectScaleParameters(void* message);
    virtual Result HandleLiveEffectAdjustColors(void* message);
    virtual Result HandleLiveEffectMerge(void* message);
    virtual Result HandleTimerGo(void* message);
    virtual Result HandleClipboardGo(void* message);
    virtual Result HandleClipboardCanCopy(void* message);
    virtual Result HandleClipboardClone(void* message);
    virtual Result HandleClipboardDispose(void* message);
    virtual Result HandleWorkspaceWrite(void* message);
    virtual Result HandleWorkspaceRestore(void* message);
    virtual Result HandleWorkspaceDefault(void* message);

    // Read access for the entry point, the product and tests.
    Handle PluginRef() const noexcept { return pluginRef_; }
    const char* Name() const noexcept { return name_; }
    host::SuiteHolder* Suites() const noexcept { return suiteHolder_.get(); }
    int32_t LockCount() const noexcept { return lockCount_; }
    Handle AccessRef() const noexcept { return accessRef_; }
    Result LastFailureCode() const noexcept { return lastFailureCode_; }
    int64_t LastFailureTime() const noexcept { return lastFailureTime_; }
    Handle StartedNotifier() const noexcept { return startedNotifier_; }
    Handle ShutdownNotifier() const noexcept { return shutdownNotifier_; }

    // Everything an instance carries across a rebinding on reload.
    struct State {
        Handle pluginRef;
        char name[kNameCapacity];
        std::unique_ptr<host::SuiteHolder> suiteHolder;
        int32_t lockCount;
        Handle accessRef;
        Result lastFailureCode;
        int32_t failureRepeatSeconds;
        uint32_t suppressRepeatedFailures;
        int64_t lastFailureTime;
        Handle startedNotifier;
        Handle shutdownNotifier;
    };

protected:
    // Rebinding: takes over the state of an instance built by the code loaded before.
    explicit Plugin(State&& state) noexcept;
    State TakeState() noexcept;
    void SetName(const char* name) noexcept;
    // The instance's own report switch, for products and tests that need every report.
    void SetSuppressRepeatedFailures(bool on) noexcept { suppressRepeatedFailures_ = on ? 1 : 0; }

private:
    Result RouteNotifier(const char* selector, void* message);
    // Start-up from the acquisition of the suites to the access lock; stops at the first failure.
    Result StartWithSuites(Handle pluginRef);
    // Releases what a start-up that failed after acquiring the suites had obtained.
    void AbandonStartup() noexcept;

    Handle pluginRef_;
    char name_[kNameCapacity];
    std::unique_ptr<host::SuiteHolder> suiteHolder_;
    int32_t lockCount_ = 0;
    Handle accessRef_ = nullptr;
    Result lastFailureCode_ = 0;
    int32_t failureRepeatSeconds_ = 5;
    uint32_t suppressRepeatedFailures_ = 1;
    int64_t lastFailureTime_ = 0;
    Handle startedNotifier_ = nullptr;
    Handle shutdownNotifier_ = nullptr;
};

// Supplied by the product; called by PluginMain only.
// Allocates the product's instance without throwing; null when there is no memory.
Plugin* CreateInstance(Handle pluginRef) noexcept;
// Re-creates the instance in place, over the same storage, with the code loaded now.
void RebindInstance(Plugin* instance) noexcept;

} // namespace ai
