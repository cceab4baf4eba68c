// Creation of the product's instance, and its rebinding when the host loads the code again.
#include <memory>
#include <new>

#include "snugview/snugview_plugin.h"

namespace ai {

Plugin* CreateInstance(Handle pluginRef) noexcept {
    return new (std::nothrow) snugview::SnugviewPlugin(pluginRef);
}

// The instance was built by code that may since have been unloaded, so nothing of it may be
// reached through its virtual table: its state is moved out with plain calls, the old object is
// ended without virtual dispatch, and a new one is built in the same storage from that state.
// For the same reason clang's check of the object's virtual table is off here: that table went
// with the old code, and the check would read it only to judge the conversion below.
#if defined(__clang__)
#define SNUGVIEW_TABLE_OF_UNLOADED_CODE __attribute__((no_sanitize("vptr")))
#else
#define SNUGVIEW_TABLE_OF_UNLOADED_CODE
#endif
SNUGVIEW_TABLE_OF_UNLOADED_CODE void RebindInstance(Plugin* instance) noexcept {
    auto* old = static_cast<snugview::SnugviewPlugin*>(instance);
    Plugin::State state = old->TakeState();
    const Handle aboutGroupMenuItem = old->aboutGroupMenuItem_;
    const Handle aboutMenuItem = old->aboutMenuItem_;
    const Handle fitMenuItem = old->fitMenuItem_;
    old->snugview::SnugviewPlugin::~SnugviewPlugin();
    ::new (static_cast<void*>(old))
        snugview::SnugviewPlugin(std::move(state), aboutGroupMenuItem, aboutMenuItem, fitMenuItem);
}

} // namespace ai
