// "AI Menu Suite": items, groups, submenus, enabled state and update flags.
#include "simhost/engine/host_call.h"
#include "simhost/engine/operations/operations.h"

namespace simhost::ops {

Result MenuAddItem(Handle plugin, const char* key, const MenuItemSpec* spec, int32_t options,
                   Handle* item) {
    HostCall call(MenuSuite(), "MenuAddItem");
    if (call.host() == nullptr)
        return kNoActiveHost;
    SimHost& host = *call.host();
    call.Passed([&] {
        const std::string* label =
            spec != nullptr && spec->text != nullptr ? host.strings().Find(spec->text) : nullptr;
        return ValuesOf(HandleOf(host, "plugin", plugin), TextValue("key", key),
                        TextValue("group", spec != nullptr ? spec->group : nullptr, true),
                        label != nullptr ? TextValue("label", *label, true)
                                         : WordValue("label", "?", true),
                        IntegerValue("options", options, true));
    });
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    if (plugin != host.pluginRef()) {
        call.Violation("MenuAddItem: not this plug-in's reference");
        return call.Finish(kUnknownHandle);
    }
    for (auto [pointer, what] : {std::pair<const void*, const char*>{key, "key"},
                                 {spec, "item spec"},
                                 {item, "item destination"}}) {
        if (Result bad = call.Require(pointer, what))
            return call.Finish(bad);
    }
    if (Result bad = call.Require(spec->group, "group name"))
        return call.Finish(bad);
    std::string label;
    if (spec->text != nullptr) {
        const std::string* text = host.strings().Find(spec->text);
        if (text == nullptr) {
            call.Violation("MenuAddItem: label is not a live host string");
            return call.Finish(kUnknownHandle);
        }
        label = *text;
    }
    MenuGroup* group = host.menus().FindGroup(spec->group);
    if (group == nullptr)
        return call.Finish(kNoSuchMenuGroup);
    const Handle added = host.menus().AddItem(*group, key, label, options, plugin).handle();
    *item = added;
    return call.Finish(0, [&] { return ValuesOf(HandleOf(host, "item", added)); });
}

Result MenuGetUpdateFlags(uint32_t* inDocument, uint32_t* selected, uint32_t* other) {
    HostCall call(MenuSuite(), "MenuGetUpdateFlags");
    if (call.host() == nullptr)
        return kNoActiveHost;
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    for (const void* pointer :
         {static_cast<const void*>(inDocument), static_cast<const void*>(selected),
          static_cast<const void*>(other)}) {
        if (Result bad = call.Require(pointer, "flag set destination"))
            return call.Finish(bad);
    }
    const UpdateFlags flags =
        call.host()->menus().fixedUpdateFlags.value_or(ComputeUpdateFlags(call.host()->document()));
    *inDocument = flags.inDocument;
    *selected = flags.selected;
    *other = flags.other;
    call.SpoilIfFailed(inDocument);
    call.SpoilIfFailed(selected);
    call.SpoilIfFailed(other);
    return call.Finish(0, [&] {
        return ValuesOf(BitsValue("inDocument", flags.inDocument),
                        BitsValue("selected", flags.selected), BitsValue("other", flags.other));
    });
}

namespace {

Result SetEnabled(const char* operation, Handle item, bool enabled) {
    HostCall call(MenuSuite(), operation);
    if (call.host() == nullptr)
        return kNoActiveHost;
    call.Passed([&] { return ValuesOf(HandleOf(*call.host(), "item", item)); });
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    MenuItem* found = nullptr;
    if (Result bad = call.ResolveItem(item, &found))
        return call.Finish(bad);
    found->enabled = enabled;
    return call.Finish(0);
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
    call.Passed([&] {
        return ValuesOf(TextValue("name", name), IntegerValue("options", options, true),
                        HandleOf(*call.host(), "under", parentItem, true));
    });
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    if (Result bad = call.Require(name, "group name"))
        return call.Finish(bad);
    if (Result bad = call.Require(group, "group destination"))
        return call.Finish(bad);
    MenuItem* parent = nullptr;
    if (Result bad = call.ResolveItem(parentItem, &parent))
        return call.Finish(bad);
    const Handle added = call.host()->menus().AddSubmenuGroup(name, options, *parent).handle();
    *group = added;
    return call.Finish(0, [&] { return ValuesOf(HandleOf(*call.host(), "group", added)); });
}

Result MenuGetGroupName(Handle group, const char** name) {
    HostCall call(MenuSuite(), "MenuGetGroupName");
    if (call.host() == nullptr)
        return kNoActiveHost;
    call.Passed([&] { return ValuesOf(HandleOf(*call.host(), "group", group)); });
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    if (Result bad = call.Require(name, "name destination"))
        return call.Finish(bad);
    if (group == nullptr)
        return call.Finish(kNullHandle);
    MenuGroup* found = call.host()->menus().GroupFromHandle(group);
    if (found == nullptr) {
        call.Violation("MenuGetGroupName: unknown menu group handle");
        return call.Finish(kUnknownHandle);
    }
    *name = call.host()->TextForMessage(found->name);
    return call.Finish(0, [&] { return ValuesOf(TextValue("name", found->name)); });
}

Result MenuCountGroups(int32_t* count) {
    HostCall call(MenuSuite(), "MenuCountGroups");
    if (call.host() == nullptr)
        return kNoActiveHost;
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    if (Result bad = call.Require(count, "count destination"))
        return call.Finish(bad);
    const auto groups = static_cast<int32_t>(call.host()->menus().groups().size());
    *count = groups;
    call.SpoilIfFailed(count);
    return call.Finish(0, [&] { return ValuesOf(IntegerValue("count", groups)); });
}

Result MenuGetNthGroup(int32_t index, Handle* group) {
    HostCall call(MenuSuite(), "MenuGetNthGroup");
    if (call.host() == nullptr)
        return kNoActiveHost;
    call.Passed([&] { return ValuesOf(IntegerValue("index", index)); });
    const auto& groups = call.host()->menus().groups();
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    if (Result bad = call.Require(group, "group destination"))
        return call.Finish(bad);
    if (index < 0 || static_cast<size_t>(index) >= groups.size()) {
        call.Violation("MenuGetNthGroup: index " + std::to_string(index) + " out of range");
        return call.Finish(kBadArgument);
    }
    const Handle found = groups[static_cast<size_t>(index)]->handle();
    *group = found;
    return call.Finish(0, [&] { return ValuesOf(HandleOf(*call.host(), "group", found)); });
}

} // namespace simhost::ops
