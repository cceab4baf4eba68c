// "AI Menu Suite": items, groups, submenus, enabled state and update flags.
#include "simhost/engine/host_call.h"
#include "simhost/engine/operations/operations.h"

namespace simhost::ops {

using detail::HostCall;
using detail::Text;

Result MenuAddItem(Handle plugin, const char* key, const MenuItemSpec* spec, int32_t options,
                   Handle* item) {
    HostCall call(MenuSuite(), "MenuAddItem");
    if (call.host() == nullptr)
        return kNoActiveHost;
    SimHost& host = *call.host();
    std::string label = "?";
    auto describe = [&] {
        return host.Describe(plugin) + ", " + Text(key) + ", group " +
               Text(spec != nullptr ? spec->group : nullptr) + ", label \"" + label +
               "\", options " + std::to_string(options);
    };
    if (call.failsBeforeOutputs())
        return call.Finish(0, describe);
    if (plugin != host.pluginRef()) {
        call.Violation("MenuAddItem: not this plug-in's reference");
        return call.Finish(kUnknownHandle, describe);
    }
    for (auto [pointer, what] : {std::pair<const void*, const char*>{key, "key"},
                                 {spec, "item spec"},
                                 {item, "item destination"}}) {
        if (Result bad = call.Require(pointer, what))
            return call.Finish(bad, describe);
    }
    if (Result bad = call.Require(spec->group, "group name"))
        return call.Finish(bad, describe);
    label.clear();
    if (spec->text != nullptr) {
        const std::string* text = host.strings().Find(spec->text);
        if (text == nullptr) {
            call.Violation("MenuAddItem: label is not a live host string");
            return call.Finish(kUnknownHandle, describe);
        }
        label = *text;
    }
    MenuGroup* group = host.menus().FindGroup(spec->group);
    if (group == nullptr)
        return call.Finish(kNoSuchMenuGroup, describe);
    *item = host.menus().AddItem(*group, key, label, options, plugin).handle();
    return call.Finish(0, describe);
}

Result MenuGetUpdateFlags(uint32_t* inDocument, uint32_t* selected, uint32_t* other) {
    HostCall call(MenuSuite(), "MenuGetUpdateFlags");
    if (call.host() == nullptr)
        return kNoActiveHost;
    UpdateFlags flags{0, 0, 0};
    auto describe = [&] {
        char text[64];
        std::snprintf(text, sizeof text, "-> 0x%X, 0x%X, 0x%X", flags.inDocument, flags.selected,
                      flags.other);
        return std::string(text);
    };
    if (call.failsBeforeOutputs())
        return call.Finish(0, describe);
    for (const void* pointer :
         {static_cast<const void*>(inDocument), static_cast<const void*>(selected),
          static_cast<const void*>(other)}) {
        if (Result bad = call.Require(pointer, "flag set destination"))
            return call.Finish(bad, describe);
    }
    flags =
        call.host()->menus().fixedUpdateFlags.value_or(ComputeUpdateFlags(call.host()->document()));
    *inDocument = flags.inDocument;
    *selected = flags.selected;
    *other = flags.other;
    return call.Finish(0, describe);
}

namespace {

Result SetEnabled(const char* operation, Handle item, bool enabled) {
    HostCall call(MenuSuite(), operation);
    if (call.host() == nullptr)
        return kNoActiveHost;
    auto describe = [&] { return call.host()->Describe(item); };
    if (call.failsBeforeOutputs())
        return call.Finish(0, describe);
    MenuItem* found = nullptr;
    if (Result bad = call.ResolveItem(item, &found))
        return call.Finish(bad, describe);
    found->enabled = enabled;
    return call.Finish(0, describe);
}

} // namespace

Result MenuEnableItem(Handle item) {
    return SetEnabled("MenuEnableItem", item, true);
}
Result MenuDisableItem(Handle item) {
    return SetEnabled("MenuDisableItem", item, false);
}

Result MenuAddSubmenuGroup(const char* name, int32_t options, Handle parentItem, Handle* group) {
    HostCall call(MenuSuite(), "MenuAddSubmenuGroup");
    if (call.host() == nullptr)
        return kNoActiveHost;
    auto describe = [&] {
        return Text(name) + ", options " + std::to_string(options) + ", under " +
               call.host()->Describe(parentItem);
    };
    if (call.failsBeforeOutputs())
        return call.Finish(0, describe);
    if (Result bad = call.Require(name, "group name"))
        return call.Finish(bad, describe);
    if (Result bad = call.Require(group, "group destination"))
        return call.Finish(bad, describe);
    MenuItem* parent = nullptr;
    if (Result bad = call.ResolveItem(parentItem, &parent))
        return call.Finish(bad, describe);
    *group = call.host()->menus().AddSubmenuGroup(name, options, *parent).handle();
    return call.Finish(0, describe);
}

Result MenuGetGroupName(Handle group, const char** name) {
    HostCall call(MenuSuite(), "MenuGetGroupName");
    if (call.host() == nullptr)
        return kNoActiveHost;
    auto describe = [&] { return call.host()->Describe(group); };
    if (call.failsBeforeOutputs())
        return call.Finish(0, describe);
    if (Result bad = call.Require(name, "name destination"))
        return call.Finish(bad, describe);
    if (group == nullptr)
        return call.Finish(kNullHandle, describe);
    MenuGroup* found = call.host()->menus().GroupFromHandle(group);
    if (found == nullptr) {
        call.Violation("MenuGetGroupName: unknown menu group handle");
        return call.Finish(kUnknownHandle, describe);
    }
    *name = found->name.c_str();
    return call.Finish(0, describe);
}

Result MenuCountGroups(int32_t* count) {
    HostCall call(MenuSuite(), "MenuCountGroups");
    if (call.host() == nullptr)
        return kNoActiveHost;
    const auto groups = static_cast<int32_t>(call.host()->menus().groups().size());
    auto describe = [&] { return "-> " + std::to_string(groups); };
    if (call.failsBeforeOutputs())
        return call.Finish(0, describe);
    if (Result bad = call.Require(count, "count destination"))
        return call.Finish(bad, describe);
    *count = groups;
    return call.Finish(0, describe);
}

Result MenuGetNthGroup(int32_t index, Handle* group) {
    HostCall call(MenuSuite(), "MenuGetNthGroup");
    if (call.host() == nullptr)
        return kNoActiveHost;
    const auto& groups = call.host()->menus().groups();
    auto describe = [&] { return std::to_string(index); };
    if (call.failsBeforeOutputs())
        return call.Finish(0, describe);
    if (Result bad = call.Require(group, "group destination"))
        return call.Finish(bad, describe);
    if (index < 0 || static_cast<size_t>(index) >= groups.size()) {
        call.Violation("MenuGetNthGroup: index " + std::to_string(index) + " out of range");
        return call.Finish(kBadArgument, describe);
    }
    *group = groups[static_cast<size_t>(index)]->handle();
    return call.Finish(0, describe);
}

} // namespace simhost::ops
