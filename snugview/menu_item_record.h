// MenuItemRecord: the module's side of the host's MenuItemSpec, owning the label it carries.
#pragma once

#include <cstddef>

#include "host/abi_types.h"
#include "host/host_text.h"

namespace snugview {

struct MenuItemRecord {
    const char* group = nullptr;
    ai::HostText text; // destroyed with the record, after the host has copied it

    const MenuItemSpec* ForHost() const noexcept {
        return reinterpret_cast<const MenuItemSpec*>(this);
    }
};

// The host reads the record through MenuItemSpec, so both must lie the same way in memory.
static_assert(sizeof(MenuItemRecord) == sizeof(MenuItemSpec));
static_assert(offsetof(MenuItemRecord, group) == offsetof(MenuItemSpec, group));
static_assert(offsetof(MenuItemRecord, text) == offsetof(MenuItemSpec, text));

} // namespace snugview
