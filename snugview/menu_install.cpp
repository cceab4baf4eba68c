// Placing the product's items in the host's menus at start-up.
#include "host/error.h"
#include "host/host_text.h"
#include "host/same_text.h"
#include "host/suite_pointers.h"
#include "snugview/menu_item_record.h"
#include "snugview/snugview_plugin.h"

namespace snugview {
namespace {

// Shared by all of the maker's plug-ins: whichever starts first creates it.
constexpr const char kSharedAboutGroup[] = "About Vellumtide Plugins";
constexpr const char kHostAboutGroup[] = "About";
constexpr const char kHostViewGroup[] = "View";
constexpr const char kAboutItem[] = "Snugview..";
constexpr const char kFitItem[] = "Snugview";

} // namespace

void SnugviewPlugin::FindMenuGroup(const char* groupName, int32_t* found) {
    *found = 0;
    const MenuSuite& menu = host::Menu();
    int32_t count = 0;
    if (menu.MenuCountGroups(&count) != 0)
        return;
    for (int32_t index = 0; index < count; ++index) {
        Handle group = nullptr;
        if (menu.MenuGetNthGroup(index, &group) != 0)
            return;
        const char* name = nullptr;
        if (menu.MenuGetGroupName(group, &name) != 0)
            return;
        if (name != nullptr && ai::SameText(name, groupName)) {
            *found = 1;
            return;
        }
    }
}

Result SnugviewPlugin::InstallMenuItem(void* message, const char* itemName, const char* groupName,
                                       int32_t options, Handle* item) {
    MenuItemRecord record;
    record.group = groupName;
    try {
        ai::HostText label(itemName, 0);
        record.text.Swap(label);
    } catch (const ai::Error& error) {
        // One item without a label must not keep the others out of the menus.
        return error.Code();
    }
    *item = nullptr;
    const Handle pluginRef = static_cast<const MessageHeader*>(message)->pluginRef;
    return host::Menu().MenuAddItem(pluginRef, itemName, record.ForHost(), options, item);
}

void SnugviewPlugin::InstallMenus(void* message) {
    int32_t sharedGroupFound = 0;
    FindMenuGroup(kSharedAboutGroup, &sharedGroupFound);
    if (sharedGroupFound == 0) {
        const Result parent = InstallMenuItem(message, kSharedAboutGroup, kHostAboutGroup,
                                              host::kMenuItemSubmenuParent, &aboutGroupMenuItem_);
        if (parent == 0) {
            Handle sharedGroup = nullptr;
            host::Menu().MenuAddSubmenuGroup(kSharedAboutGroup, host::kMenuGroupSubmenu,
                                             aboutGroupMenuItem_, &sharedGroup);
        }
    }
    // Both product items ask for update messages; only the fit item's state depends on them.
    InstallMenuItem(message, kAboutItem, kSharedAboutGroup, host::kMenuItemWantsUpdate,
                    &aboutMenuItem_);
    InstallMenuItem(message, kFitItem, kHostViewGroup, host::kMenuItemWantsUpdate, &fitMenuItem_);
}

} // namespace snugview
