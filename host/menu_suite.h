// The menu suite's table (host::kMenuSuite): menu items, menu groups and their enabled state,
// and the option values passed when items and groups are added.
#pragma once

#include "host/suite_entry.h"

extern "C" {

struct MenuSuite {
    // Adds an item known by key to spec->group, labelled spec->text (the host copies both);
    // writes the item's handle, valid until shut-down, into *item.
    Result (*MenuAddItem)(Handle plugin, const char* key, const MenuItemSpec* spec, int32_t options,
                          Handle* item); // 0
    HostEntry reserved1[9];
    // Fills three bit sets: kinds of art in the document, kinds selected, other conditions.
    Result (*MenuGetUpdateFlags)(uint32_t* inDocument, uint32_t* selected,
                                 uint32_t* other); // 10
    Result (*MenuEnableItem)(Handle item);         // 11
    Result (*MenuDisableItem)(Handle item);        // 12
    HostEntry reserved13[6];
    // Creates a menu group shown as the submenu of parentItem; writes its handle into *group.
    Result (*MenuAddSubmenuGroup)(const char* name, int32_t options, Handle parentItem,
                                  Handle* group); // 19
    // Writes a pointer to the group's name; the text stays the host's.
    Result (*MenuGetGroupName)(Handle group, const char** name); // 20
    HostEntry reserved21[3];
    Result (*MenuCountGroups)(int32_t* count);               // 24
    Result (*MenuGetNthGroup)(int32_t index, Handle* group); // 25
};

} // extern "C"

HOST_ENTRY_AT(MenuSuite, MenuAddItem, 0);
HOST_ENTRY_AT(MenuSuite, MenuGetUpdateFlags, 10);
HOST_ENTRY_AT(MenuSuite, MenuEnableItem, 11);
HOST_ENTRY_AT(MenuSuite, MenuDisableItem, 12);
HOST_ENTRY_AT(MenuSuite, MenuAddSubmenuGroup, 19);
HOST_ENTRY_AT(MenuSuite, MenuGetGroupName, 20);
HOST_ENTRY_AT(MenuSuite, MenuCountGroups, 24);
HOST_ENTRY_AT(MenuSuite, MenuGetNthGroup, 25);

namespace host {

// The suites declared here, as the host knows them.
inline constexpr SuiteId kMenuSuite{"AI Menu Suite", 11};

// Item options of MenuAddItem. With this bit set the host sends the item's plug-in update
// messages ("AI Menu" / "AI Update") before it shows the menu.
inline constexpr int32_t kMenuItemWantsUpdate = 1;
// The options of an item that carries a submenu; their effect is the host's.
inline constexpr int32_t kMenuItemSubmenuParent = 2;
// Group options of MenuAddSubmenuGroup for a submenu group; their effect is the host's.
inline constexpr int32_t kMenuGroupSubmenu = 8;

} // namespace host
