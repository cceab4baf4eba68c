// The host's menus: groups (the host's own and those a test or the module adds), items with a
// key, a label and an enabled state, and submenu groups hung under items.
//
// MenuGetUpdateFlags answers from the document (unless a test fixed its answer): ArtKindBit of
// each kind of art present, the same for the kinds among targeted art, and 0 for the third set.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/abi_types.h"
#include "host/menu_suite.h"

namespace simhost {

class Document;
struct MenuItem;

struct MenuGroup {
    std::string name;
    bool hostOwned = false;
    int32_t options = 0;
    MenuItem* parentItem = nullptr; // for a submenu group
    std::vector<MenuItem*> items;

    Handle handle() const { return const_cast<MenuGroup*>(this); }
};

struct MenuItem {
    std::string key;
    std::string label; // UTF-8
    MenuGroup* group = nullptr;
    int32_t options = 0;
    Handle plugin = nullptr; // who added it
    bool enabled = true;
    MenuGroup* submenu = nullptr;

    // Added with the option that asks for update messages before the menu is shown.
    bool wantsUpdates() const { return (options & host::kMenuItemWantsUpdate) != 0; }

    Handle handle() const { return const_cast<MenuItem*>(this); }
};

// The groups every host has, in this order.
extern const std::vector<std::string> kHostMenuGroups;

struct UpdateFlags {
    uint32_t inDocument;
    uint32_t selected;
    uint32_t other;
};

class Menus {
public:
    Menus(); // with the host's own groups
    ~Menus();
    Menus(const Menus&) = delete;
    Menus& operator=(const Menus&) = delete;

    MenuGroup& AddGroup(std::string name, bool hostOwned = false); // appended to the list
    // Placed before the group now at position (past the last: appended). A host may list
    // another plug-in's group anywhere among its own.
    MenuGroup& InsertGroup(size_t position, std::string name);
    MenuItem& AddItem(MenuGroup& group, std::string key, std::string label, int32_t options,
                      Handle plugin);
    MenuGroup& AddSubmenuGroup(std::string name, int32_t options, MenuItem& parent);

    MenuGroup* FindGroup(const std::string& name) const; // exact, case-sensitive
    MenuItem* FindItem(const std::string& key) const;    // first with this key
    MenuGroup* GroupFromHandle(Handle handle) const;
    MenuItem* ItemFromHandle(Handle handle) const;
    const std::vector<MenuGroup*>& groups() const { return groupOrder_; }
    const std::vector<MenuItem*>& items() const { return itemOrder_; }

    // When set, MenuGetUpdateFlags answers these sets instead of the document's kinds: for a host
    // whose sets do not follow the document (its "selected" set need not lie inside its
    // "in document" one).
    std::optional<UpdateFlags> fixedUpdateFlags;

private:
    std::vector<std::unique_ptr<MenuGroup>> groupStore_;
    std::vector<std::unique_ptr<MenuItem>> itemStore_;
    std::vector<MenuGroup*> groupOrder_;
    std::vector<MenuItem*> itemOrder_;
};

uint32_t ArtKindBit(int16_t type);
UpdateFlags ComputeUpdateFlags(const Document& document);

} // namespace simhost
