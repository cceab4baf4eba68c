// The host's menus: groups (the host's own and those a test or the module adds), items with a
// key, a label and an enabled state, and submenu groups hung under items.
//
// MenuGetUpdateFlags answers from the document: bit (1 << type) for each kind of art present
// (types 0..30; any other type sets bit 31), the same for the kinds among targeted art, and 0
// for the third set. A group: 0x2, path: 0x4, compound path: 0x8, text frame: 0x1000.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/abi_types.h"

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

    Handle handle() const { return const_cast<MenuItem*>(this); }
};

// The groups every host has, in this order.
extern const std::vector<std::string> kHostMenuGroups;

class Menus {
public:
    Menus(); // with the host's own groups
    ~Menus();
    Menus(const Menus&) = delete;
    Menus& operator=(const Menus&) = delete;

    MenuGroup& AddGroup(std::string name, bool hostOwned = false); // appended to the list
    MenuItem& AddItem(MenuGroup& group, std::string key, std::string label, int32_t options,
                      Handle plugin);
    MenuGroup& AddSubmenuGroup(std::string name, int32_t options, MenuItem& parent);

    MenuGroup* FindGroup(const std::string& name) const; // exact, case-sensitive
    MenuItem* FindItem(const std::string& key) const;    // first with this key
    MenuGroup* GroupFromHandle(Handle handle) const;
    MenuItem* ItemFromHandle(Handle handle) const;
    const std::vector<MenuGroup*>& groups() const { return groupOrder_; }
    const std::vector<MenuItem*>& items() const { return itemOrder_; }

private:
    std::vector<std::unique_ptr<MenuGroup>> groupStore_;
    std::vector<std::unique_ptr<MenuItem>> itemStore_;
    std::vector<MenuGroup*> groupOrder_;
    std::vector<MenuItem*> itemOrder_;
};

struct UpdateFlags {
    uint32_t inDocument;
    uint32_t selected;
    uint32_t other;
};
uint32_t ArtKindBit(int16_t type);
UpdateFlags ComputeUpdateFlags(const Document& document);

} // namespace simhost
