// Menu groups, items and the update flags.
#include "simhost/state/menus.h"

#include "simhost/state/document.h"

#include <algorithm>
#include <cstddef>

namespace simhost {

const std::vector<std::string> kHostMenuGroups{"File",   "Edit", "Object", "Type", "Select",
                                               "Effect", "View", "Window", "Help", "About"};

Menus::Menus() {
    for (const std::string& name : kHostMenuGroups)
        AddGroup(name, true);
}

Menus::~Menus() = default;

MenuGroup& Menus::AddGroup(std::string name, bool hostOwned) {
    auto group = std::make_unique<MenuGroup>();
    group->name = std::move(name);
    group->hostOwned = hostOwned;
    groupOrder_.push_back(group.get());
    groupStore_.push_back(std::move(group));
    return *groupOrder_.back();
}

MenuGroup& Menus::InsertGroup(size_t position, std::string name) {
    MenuGroup& group = AddGroup(std::move(name));
    groupOrder_.pop_back();
    groupOrder_.insert(groupOrder_.begin() +
                           static_cast<std::ptrdiff_t>(std::min(position, groupOrder_.size())),
                       &group);
    return group;
}

MenuItem& Menus::AddItem(MenuGroup& group, std::string key, std::string label, int32_t options,
                         Handle plugin) {
    auto item = std::make_unique<MenuItem>();
    item->key = std::move(key);
    item->label = std::move(label);
    item->group = &group;
    item->options = options;
    item->plugin = plugin;
    group.items.push_back(item.get());
    itemOrder_.push_back(item.get());
    itemStore_.push_back(std::move(item));
    return *itemOrder_.back();
}

MenuGroup& Menus::AddSubmenuGroup(std::string name, int32_t options, MenuItem& parent) {
    MenuGroup& group = AddGroup(std::move(name));
    group.options = options;
    group.parentItem = &parent;
    parent.submenu = &group;
    return group;
}

MenuGroup* Menus::FindGroup(const std::string& name) const {
    for (MenuGroup* group : groupOrder_) {
        if (group->name == name)
            return group;
    }
    return nullptr;
}

MenuItem* Menus::FindItem(const std::string& key) const {
    for (MenuItem* item : itemOrder_) {
        if (item->key == key)
            return item;
    }
    return nullptr;
}

MenuGroup* Menus::GroupFromHandle(Handle handle) const {
    for (MenuGroup* group : groupOrder_) {
        if (group->handle() == handle)
            return group;
    }
    return nullptr;
}

MenuItem* Menus::ItemFromHandle(Handle handle) const {
    for (MenuItem* item : itemOrder_) {
        if (item->handle() == handle)
            return item;
    }
    return nullptr;
}

uint32_t ArtKindBit(int16_t type) {
    return type >= 0 && type <= 30 ? (1u << type) : (1u << 31);
}

UpdateFlags ComputeUpdateFlags(const Document& document) {
    UpdateFlags flags{0, 0, 0};
    document.ForEach([&](Art& art) {
        flags.inDocument |= ArtKindBit(art.type);
        if (art.isTargeted())
            flags.selected |= ArtKindBit(art.type);
    });
    return flags;
}

} // namespace simhost
