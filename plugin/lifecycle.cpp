// Start-up, shut-down, unload and reload of Plugin.
#include <cstdio>
#include <new>

#include "host/suite_pointers.h"
#include "plugin/plugin.h"
#include "plugin/result_codes.h"

namespace ai {
namespace {

// Creates a holder (which acquires the suites) and pins the use count whatever the outcome, so
// that destroying the holder always releases what it got.
Result CreateSuiteHolder(std::unique_ptr<host::SuiteHolder>& holder) {
    if (!holder)
        holder.reset(new (std::nothrow) host::SuiteHolder());
    if (!holder)
        return kOutOfMemory;
    const Result result = holder->AcquireResult();
    holder->PinUseCount();
    if (result != 0)
        holder.reset();
    return result;
}

// How much of the plug-in's name goes into a notifier name, so that every name with its suffix
// fits the 256-character buffer; a real name is far shorter.
constexpr int kNotifierNameRoom = 200;

} // namespace

Result Plugin::OnStartup(void* message) {
    SetModuleInstance(this);
    const Result result = StartWithSuites(static_cast<MessageHeader*>(message)->pluginRef);
    if (result != 0)
        AbandonStartup();
    return result;
}

Result Plugin::StartWithSuites(Handle pluginRef) {
    if (const Result result = CreateSuiteHolder(suiteHolder_); result != 0)
        return result;
    if (const Result result = host::Plugins().PluginsSetName(pluginRef, name_); result != 0)
        return result;

    char notifierName[kNameCapacity];
    std::snprintf(notifierName, sizeof notifierName, "%.*s App Started Notifier", kNotifierNameRoom,
                  name_);
    if (const Result result = host::Notifier().NotifierAdd(
            pluginRef, notifierName, host::kApplicationStartedNotifierKind, &startedNotifier_);
        result != 0)
        return result;
    std::snprintf(notifierName, sizeof notifierName, "%.*s Application Shutdown Notifier",
                  kNotifierNameRoom, name_);
    if (const Result result = host::Notifier().NotifierAdd(
            pluginRef, notifierName, host::kApplicationShutdownNotifierKind, &shutdownNotifier_);
        result != 0)
        return result;

    if (const Result result = CompleteStartup(); result != 0)
        return result;
    OnSuitesReady();
    return Plugin::AdjustAccessLock(true);
}

// The entry point destroys an instance whose start-up failed; without this, the suites it had
// acquired would stay acquired for good and the module would keep pointing at a dead object.
// The notifiers already registered stay registered: the host offers no way to remove them.
void Plugin::AbandonStartup() noexcept {
    suiteHolder_.reset();
    SetModuleInstance(nullptr);
}

Result Plugin::OnShutdown(void*) {
    suiteHolder_.reset();
    SetModuleInstance(nullptr);
    return 0;
}

Result Plugin::OnUnload(void*) {
    OnBeforeUnload();
    SetModuleInstance(nullptr);
    suiteHolder_.reset();
    return 0;
}

Result Plugin::OnReload(void*) {
    SetModuleInstance(this);
    const Result result = CreateSuiteHolder(suiteHolder_);
    if (result == 0)
        OnSuitesReady();
    return result;
}

Result Plugin::AdjustAccessLock(bool take) {
    if (take) {
        if (++lockCount_ == 1)
            host::Access().AccessAcquirePlugin(pluginRef_, &accessRef_);
        return 0;
    }
    --lockCount_;
    if (lockCount_ == 0) {
        host::Access().AccessReleasePlugin(accessRef_);
        accessRef_ = nullptr;
    } else if (lockCount_ < 0) {
        lockCount_ = 0;
    }
    return 0;
}

} // namespace ai
