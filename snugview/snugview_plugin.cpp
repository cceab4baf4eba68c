// SnugviewPlugin: construction, the module instance pointer and the product's boundaries.
#include "snugview/snugview_plugin.h"

#include <utility>

#include "plugin/exception_boundary.h"
#include "plugin/result_codes.h"

namespace snugview {
namespace {

ai::Plugin* gModuleInstance = nullptr;

} // namespace

ai::Plugin* ModuleInstance() noexcept {
    return gModuleInstance;
}

SnugviewPlugin::SnugviewPlugin(Handle pluginRef) noexcept : Plugin(pluginRef) {
    SetName("Snugview");
}

SnugviewPlugin::SnugviewPlugin(State&& state, Handle aboutGroupMenuItem, Handle aboutMenuItem,
                               Handle fitMenuItem) noexcept
    : Plugin(std::move(state)), aboutGroupMenuItem_(aboutGroupMenuItem),
      aboutMenuItem_(aboutMenuItem), fitMenuItem_(fitMenuItem) {}

SnugviewPlugin::~SnugviewPlugin() = default;

Result SnugviewPlugin::OnStartup(void* message) {
    const Result result = Plugin::OnStartup(message);
    // A plug-in without its menu items still starts: the menus are not part of the outcome.
    if (result == 0)
        InstallMenus(message);
    return result;
}

Result SnugviewPlugin::OnApplicationStarted() {
    return ai::GuardedResult([this] { return Plugin::AdjustAccessLock(true); });
}

Result SnugviewPlugin::Dispatch(const char* caller, const char* selector, void* message) {
    const Result result =
        ai::GuardedResult([&] { return Plugin::Dispatch(caller, selector, message); });
    if (result == 0 || result == ai::kNotHandled)
        return 0;
    Plugin::ReportFailure(result, caller, selector, message);
    return result;
}

Result SnugviewPlugin::SetModuleInstance(ai::Plugin* instance) {
    gModuleInstance = instance;
    return 0;
}

} // namespace snugview
