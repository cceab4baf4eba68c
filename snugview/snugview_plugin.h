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
    // Runs the command of the item the user chose; 0 unless the about text cannot be made.
    Result HandleMenuGo(void* message) override;
    // Enables the fit command exactly while something is selected; the host's code is returned.
    Result HandleMenuUpdate(void* message) override;

    // Centres and zooms the active view on the targeted art. Always 0.
    Result FitView();
    // A group's bounds in which a clipping group counts only with its clipping paths; left >
    // right when nothing inside was measured.
    RealRect MeasureGroup(Handle group, int32_t boundsFlags);
    // Adds the product's items to the host's menus; a failed item does not stop the others.
    void InstallMenus(void* message);
    // The code of the host's refusal, whether of the item or of its label text.
    Result InstallMenuItem(void* message, const char* itemName, const char* groupName,
                           int32_t options, Handle* item);
    // found becomes 1 when the host has a menu group of exactly that name, else 0.
    static void FindMenuGroup(const char* groupName, int32_t* found);
    // Throws ai::Error when the host cannot make the about text; then nothing is shown.
    void ShowAbout();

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
