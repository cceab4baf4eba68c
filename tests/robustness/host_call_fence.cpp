// The fence around the linked-in module: every catalogued host entry wrapped so that it runs as
// host code, outside the allocation hook's count.
#include "tests/robustness/host_call_fence.h"

#include <cstring>

#include "host/host_catalogue.h"
#include "host/suite_pointers.h"
#include "plugin/plugin_main.h"
#include "tests/robustness/allocation_hook.h"

namespace robustness {
namespace {

using allocation::HostScope;

const BasicSuite* gHostBasic = nullptr;

template <class Suite> const Suite*& HostTable() {
    static const Suite* table = nullptr;
    return table;
}

// The fenced form of one entry: the host's own function, called as host code.
template <auto Entry> struct Fenced;
template <class Suite, class R, class... Args, R (*Suite::*Entry)(Args...)> struct Fenced<Entry> {
    static R Call(Args... args) {
        HostScope host;
        return (HostTable<Suite>()->*Entry)(args...);
    }
};

template <class Suite, auto... Entries> const void* FenceSuite(const void* hostTable) {
    HostTable<Suite>() = static_cast<const Suite*>(hostTable);
    static Suite fenced;
    fenced = *HostTable<Suite>();
    ((fenced.*Entries = &Fenced<Entries>::Call), ...);
    return &fenced;
}

const void* Fence(const char* name, const void* table) {
    auto named = [name](const char* suite) { return std::strcmp(name, suite) == 0; };
    if (named(host::kAccessSuite.name))
        return FenceSuite<AccessSuite, &AccessSuite::AccessAcquirePlugin,
                          &AccessSuite::AccessReleasePlugin>(table);
    if (named(host::kPluginsSuite.name))
        return FenceSuite<PluginsSuite, &PluginsSuite::PluginsSetName>(table);
    if (named(host::kNotifierSuite.name))
        return FenceSuite<NotifierSuite, &NotifierSuite::NotifierAdd>(table);
    if (named(host::kContextSuite.name))
        return FenceSuite<ContextSuite, &ContextSuite::ContextPushApp,
                          &ContextSuite::ContextPopApp>(table);
    if (named(host::kUserSuite.name))
        return FenceSuite<UserSuite, &UserSuite::UserShowMessage>(table);
    if (named(host::kUnicodeStringSuite.name))
        return FenceSuite<UnicodeStringSuite, &UnicodeStringSuite::TextCreateFromBytes,
                          &UnicodeStringSuite::TextDestroy, &UnicodeStringSuite::TextAppend>(table);
    if (named(host::kMenuSuite.name))
        return FenceSuite<MenuSuite, &MenuSuite::MenuAddItem, &MenuSuite::MenuGetUpdateFlags,
                          &MenuSuite::MenuEnableItem, &MenuSuite::MenuDisableItem,
                          &MenuSuite::MenuAddSubmenuGroup, &MenuSuite::MenuGetGroupName,
                          &MenuSuite::MenuCountGroups, &MenuSuite::MenuGetNthGroup>(table);
    if (named(host::kArtSuite.name))
        return FenceSuite<ArtSuite, &ArtSuite::ArtGetType, &ArtSuite::ArtGetAttributes,
                          &ArtSuite::ArtGetFirstChild, &ArtSuite::ArtGetNextSibling,
                          &ArtSuite::ArtGetBounds, &ArtSuite::ArtGetTransformedBounds>(table);
    if (named(host::kDocumentViewSuite.name))
        return FenceSuite<
            DocumentViewSuite, &DocumentViewSuite::ViewGetBounds, &DocumentViewSuite::ViewSetCenter,
            &DocumentViewSuite::ViewGetZoom, &DocumentViewSuite::ViewSetZoom,
            &DocumentViewSuite::ViewMapRectToView, &DocumentViewSuite::ViewMapRectToArtwork,
            &DocumentViewSuite::ViewMapRectToViewAlt, &DocumentViewSuite::ViewMapRectToArtworkAlt>(
            table);
    if (named(host::kMatchingArtSuite.name))
        return FenceSuite<MatchingArtSuite, &MatchingArtSuite::MatchingFindArt,
                          &MatchingArtSuite::MatchingFindArtInArt>(table);
    if (named(host::kMdMemorySuite.name))
        return FenceSuite<MdMemorySuite, &MdMemorySuite::MemoryReleaseHandle>(table);
    if (named(host::kGroupSuite.name))
        return FenceSuite<GroupSuite, &GroupSuite::GroupGetClipped>(table);
    if (named(host::kRealMathSuite.name))
        return FenceSuite<RealMathSuite, &RealMathSuite::MathUniteRects>(table);
    if (named(host::kUrlSuite.name))
        return FenceSuite<UrlSuite, &UrlSuite::UrlCheckAvailable, &UrlSuite::UrlOpenPage>(table);
    // A suite the module acquires and never calls.
    return table;
}

extern "C" Result FencedAcquire(const char* name, int32_t version, const void** table) {
    HostScope host;
    const Result result = gHostBasic->SuiteAcquire(name, version, table);
    if (result == 0 && name != nullptr && table != nullptr && *table != nullptr)
        *table = Fence(name, *table);
    return result;
}

extern "C" Result FencedRelease(const char* name, int32_t version) {
    HostScope host;
    return gHostBasic->SuiteRelease(name, version);
}

const BasicSuite kFencedBasic{FencedAcquire, FencedRelease};

} // namespace

extern "C" Result FencedPluginMain(const char* caller, const char* selector, void* message) {
    auto& header = *static_cast<MessageHeader*>(message);
    gHostBasic = header.basic;
    header.basic = &kFencedBasic;
    Result result;
    {
        allocation::ModuleScope module;
        result = PluginMain(caller, selector, message);
    }
    header.basic = gHostBasic;
    return result;
}

} // namespace robustness
