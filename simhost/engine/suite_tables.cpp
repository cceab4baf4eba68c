// The function tables the host grants: for each of its suites a table of kSuiteTableEntries
// entries. Catalogued entries reach the operations; every other entry, and every entry of a
// suite the module never calls, is a trap that records a violation naming suite and entry.
#include <array>
#include <cstring>
#include <utility>

#include "host/art_suites.h"
#include "host/basic_suite.h"
#include "host/framework_suites.h"
#include "host/menu_suite.h"
#include "host/view_suite.h"
#include "simhost/engine/operations/operations.h"
#include "simhost/engine/simulated_host.h"

namespace simhost {

namespace {

using TrapFn = Result (*)();

void TrapCalled(size_t suite, size_t entry) {
    SimHost* host = SimHost::Active();
    if (host == nullptr)
        return;
    const std::string operation = "entry " + std::to_string(entry);
    const uint64_t sequence = host->log().NextSequence();
    host->log().RecordViolation("uncatalogued entry " + std::to_string(entry) + " of suite \"" +
                                kGrantedSuites[suite].name + "\"");
    host->log().Record(
        {sequence, kGrantedSuites[suite].name, operation, "", kTrapped, false, {}, {}});
}

template <size_t Suite, size_t Entry> Result Trap() {
    TrapCalled(Suite, Entry);
    return kTrapped;
}

using TrapRow = std::array<TrapFn, kSuiteTableEntries>;

template <size_t Suite, size_t... Entry>
constexpr TrapRow MakeTrapRow(std::index_sequence<Entry...>) {
    return {&Trap<Suite, Entry>...};
}

template <size_t... Suite>
constexpr std::array<TrapRow, kGrantedSuiteCount> MakeTraps(std::index_sequence<Suite...>) {
    return {MakeTrapRow<Suite>(std::make_index_sequence<kSuiteTableEntries>())...};
}

constexpr std::array<TrapRow, kGrantedSuiteCount> kTraps =
    MakeTraps(std::make_index_sequence<kGrantedSuiteCount>());

using Row = std::array<HostEntry, kSuiteTableEntries>;

// Lays a suite's struct over the front of its row: the struct starts as the row's traps, the
// catalogued entries are filled in, and the result is written back.
template <class Suite, class Fill> void Overlay(Row& row, Fill fill) {
    static_assert(sizeof(Suite) <= sizeof(Row));
    Suite suite;
    std::memcpy(static_cast<void*>(&suite), row.data(), sizeof suite);
    fill(suite);
    std::memcpy(row.data(), static_cast<const void*>(&suite), sizeof suite);
}

struct Tables {
    std::array<Row, kGrantedSuiteCount> rows;

    Tables() {
        for (size_t s = 0; s < kGrantedSuiteCount; ++s) {
            for (size_t e = 0; e < kSuiteTableEntries; ++e)
                rows[s][e] = reinterpret_cast<HostEntry>(kTraps[s][e]);
        }
        auto row = [&](int index) -> Row& { return rows[static_cast<size_t>(index)]; };
        Overlay<AccessSuite>(row(ops::AccessSuite()), [](AccessSuite& s) {
            s.AccessAcquirePlugin = &ops::AccessAcquirePlugin;
            s.AccessReleasePlugin = &ops::AccessReleasePlugin;
        });
        Overlay<PluginsSuite>(row(ops::PluginsSuite()),
                              [](PluginsSuite& s) { s.PluginsSetName = &ops::PluginsSetName; });
        Overlay<NotifierSuite>(row(ops::NotifierSuite()),
                               [](NotifierSuite& s) { s.NotifierAdd = &ops::NotifierAdd; });
        Overlay<ContextSuite>(row(ops::ContextSuite()), [](ContextSuite& s) {
            s.ContextPushApp = &ops::ContextPushApp;
            s.ContextPopApp = &ops::ContextPopApp;
        });
        Overlay<UserSuite>(row(ops::UserSuite()),
                           [](UserSuite& s) { s.UserShowMessage = &ops::UserShowMessage; });
        Overlay<UnicodeStringSuite>(row(ops::UnicodeStringSuite()), [](UnicodeStringSuite& s) {
            s.TextCreateFromBytes = &ops::TextCreateFromBytes;
            s.TextDestroy = &ops::TextDestroy;
            s.TextAppend = &ops::TextAppend;
        });
        Overlay<UrlSuite>(row(ops::UrlSuite()), [](UrlSuite& s) {
            s.UrlCheckAvailable = &ops::UrlCheckAvailable;
            s.UrlOpenPage = &ops::UrlOpenPage;
        });
        Overlay<MenuSuite>(row(ops::MenuSuite()), [](MenuSuite& s) {
            s.MenuAddItem = &ops::MenuAddItem;
            s.MenuGetUpdateFlags = &ops::MenuGetUpdateFlags;
            s.MenuEnableItem = &ops::MenuEnableItem;
            s.MenuDisableItem = &ops::MenuDisableItem;
            s.MenuAddSubmenuGroup = &ops::MenuAddSubmenuGroup;
            s.MenuGetGroupName = &ops::MenuGetGroupName;
            s.MenuCountGroups = &ops::MenuCountGroups;
            s.MenuGetNthGroup = &ops::MenuGetNthGroup;
        });
        Overlay<ArtSuite>(row(ops::ArtSuite()), [](ArtSuite& s) {
            s.ArtGetType = &ops::ArtGetType;
            s.ArtGetAttributes = &ops::ArtGetAttributes;
            s.ArtGetFirstChild = &ops::ArtGetFirstChild;
            s.ArtGetNextSibling = &ops::ArtGetNextSibling;
            s.ArtGetBounds = &ops::ArtGetBounds;
            s.ArtGetTransformedBounds = &ops::ArtGetTransformedBounds;
        });
        Overlay<MatchingArtSuite>(row(ops::MatchingArtSuite()), [](MatchingArtSuite& s) {
            s.MatchingFindArt = &ops::MatchingFindArt;
            s.MatchingFindArtInArt = &ops::MatchingFindArtInArt;
        });
        Overlay<MdMemorySuite>(row(ops::MdMemorySuite()), [](MdMemorySuite& s) {
            s.MemoryReleaseHandle = &ops::MemoryReleaseHandle;
        });
        Overlay<GroupSuite>(row(ops::GroupSuite()),
                            [](GroupSuite& s) { s.GroupGetClipped = &ops::GroupGetClipped; });
        Overlay<RealMathSuite>(row(ops::RealMathSuite()),
                               [](RealMathSuite& s) { s.MathUniteRects = &ops::MathUniteRects; });
        Overlay<DocumentViewSuite>(row(ops::DocumentViewSuite()), [](DocumentViewSuite& s) {
            s.ViewGetBounds = &ops::ViewGetBounds;
            s.ViewSetCenter = &ops::ViewSetCenter;
            s.ViewGetZoom = &ops::ViewGetZoom;
            s.ViewSetZoom = &ops::ViewSetZoom;
            s.ViewMapRectToView = &ops::ViewMapRectToView;
            s.ViewMapRectToArtwork = &ops::ViewMapRectToArtwork;
            s.ViewMapRectToViewAlt = &ops::ViewMapRectToViewAlt;
            s.ViewMapRectToArtworkAlt = &ops::ViewMapRectToArtworkAlt;
        });
    }
};

const Tables& GetTables() {
    static const Tables tables;
    return tables;
}

const BasicSuite kBasicSuite{&ops::SuiteAcquire, &ops::SuiteRelease};

} // namespace

const void* GrantedSuiteTable(size_t index) {
    return GetTables().rows.at(index).data();
}

bool IsTrapEntry(size_t index, size_t entry) {
    return GetTables().rows.at(index).at(entry) ==
           reinterpret_cast<HostEntry>(kTraps.at(index).at(entry));
}

const BasicSuite* SimHost::basicSuite() const {
    return &kBasicSuite;
}

} // namespace simhost
