// SnugviewPlugin: the product's plug-in object.
#pragma once

#include "plugin/plugin.h"

namespace snugview {

class SnugviewPlugin final : public ai::Plugin {
public:
    explicit SnugviewPlugin(Handle pluginRef) noexcept;
    // Rebinding on reload: takes over the state of the instance built by the code loaded before.
    explicit SnugviewPlugin(State&& state, Handle aboutGroupMenuItem, Handle aboutMenuItem,
                            Handle fitMenuItem) noexcept;
    ~SnugviewPlugin() override;

    Result OnStartup(void* message) override;
    Result OnApplicationStarted() override;
    Result Dispatch(const char* caller, const char* selector, void* message) override;
    Result SetModuleInstance(ai::Plugin* instance) override;

    Handle AboutGroupMenuItem() const noexcept { return aboutGroupMenuItem_; }
    Handle AboutMenuItem() const noexcept { return aboutMenuItem_; }
    Handle FitMenuItem() const noexcept { return fitMenuItem_; }

    // Moves this instance's whole state out, for the rebinding constructor.
    friend void ai::RebindInstance(ai::Plugin* instance) noexcept;

private:
    Handle aboutGroupMenuItem_ = nullptr;
    Handle aboutMenuItem_ = nullptr;
    Handle fitMenuItem_ = nullptr;
};

// The instance most recently recorded by SetModuleInstance; null when there is none.
ai::Plugin* ModuleInstance() noexcept;

} // namespace snugview
