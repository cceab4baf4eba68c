// The two menu messages: a chosen item, and the host asking for the items' state.
#include "host/suite_pointers.h"
#include "snugview/snugview_plugin.h"

namespace snugview {

Result SnugviewPlugin::HandleMenuGo(void* message) {
    const Handle chosen = static_cast<const MenuMessage*>(message)->menuItem;
    if (chosen == fitMenuItem_)
        FitView();
    else if (chosen == aboutMenuItem_)
        ShowAbout();
    return 0;
}

Result SnugviewPlugin::HandleMenuUpdate(void* /*message*/) {
    uint32_t kindsInDocument = 0;
    uint32_t kindsSelected = 0;
    uint32_t otherConditions = 0;
    const Result result =
        host::Menu().MenuGetUpdateFlags(&kindsInDocument, &kindsSelected, &otherConditions);
    // Whichever item the host asks about, only the fit command depends on the selection.
    if ((kindsInDocument & kindsSelected) != 0)
        host::Menu().MenuEnableItem(fitMenuItem_);
    else
        host::Menu().MenuDisableItem(fitMenuItem_);
    return result;
}

} // namespace snugview
