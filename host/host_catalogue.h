// The catalogue of host operations: every entry of every suite that the module calls, with the
// suite's name and version. Nothing outside this list is ever called by the module; a host
// (real or simulated) may treat a call to any other entry as a protocol violation.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "host/art_suites.h"
#include "host/framework_suites.h"
#include "host/menu_suite.h"
#include "host/view_suite.h"

namespace host {

struct HostOperation {
    std::string_view name;  // area first: ViewSetZoom, MenuAddItem, ...
    std::string_view suite; // "" for the basic suite, which comes with every message
    int32_t version;        // 0 for the basic suite
    int32_t entry;          // index in the suite's function table, from 0
};

// An entry of one of the suites the module acquires.
constexpr HostOperation Operation(std::string_view name, const SuiteId& suite, int32_t entry) {
    return HostOperation{name, suite.name, suite.version, entry};
}

inline constexpr std::array<HostOperation, 41> kHostOperations{{
    {"SuiteAcquire", "", 0, 0},
    {"SuiteRelease", "", 0, 1},
    Operation("AccessAcquirePlugin", kAccessSuite, 0),
    Operation("AccessReleasePlugin", kAccessSuite, 1),
    Operation("PluginsSetName", kPluginsSuite, 23),
    Operation("NotifierAdd", kNotifierSuite, 0),
    Operation("ContextPushApp", kContextSuite, 1),
    Operation("ContextPopApp", kContextSuite, 2),
    Operation("UserShowMessage", kUserSuite, 47),
    Operation("TextCreateFromBytes", kUnicodeStringSuite, 0),
    Operation("TextDestroy", kUnicodeStringSuite, 3),
    Operation("TextAppend", kUnicodeStringSuite, 4),
    Operation("MenuAddItem", kMenuSuite, 0),
    Operation("MenuGetUpdateFlags", kMenuSuite, 10),
    Operation("MenuEnableItem", kMenuSuite, 11),
    Operation("MenuDisableItem", kMenuSuite, 12),
    Operation("MenuAddSubmenuGroup", kMenuSuite, 19),
    Operation("MenuGetGroupName", kMenuSuite, 20),
    Operation("MenuCountGroups", kMenuSuite, 24),
    Operation("MenuGetNthGroup", kMenuSuite, 25),
    Operation("ArtGetType", kArtSuite, 6),
    Operation("ArtGetAttributes", kArtSuite, 7),
    Operation("ArtGetFirstChild", kArtSuite, 10),
    Operation("ArtGetNextSibling", kArtSuite, 11),
    Operation("ArtGetBounds", kArtSuite, 13),
    Operation("ArtGetTransformedBounds", kArtSuite, 17),
    Operation("ViewGetBounds", kDocumentViewSuite, 0),
    Operation("ViewSetCenter", kDocumentViewSuite, 2),
    Operation("ViewGetZoom", kDocumentViewSuite, 3),
    Operation("ViewSetZoom", kDocumentViewSuite, 6),
    Operation("ViewMapRectToView", kDocumentViewSuite, 56),
    Operation("ViewMapRectToArtwork", kDocumentViewSuite, 57),
    Operation("ViewMapRectToViewAlt", kDocumentViewSuite, 58),
    Operation("ViewMapRectToArtworkAlt", kDocumentViewSuite, 59),
    Operation("MatchingFindArt", kMatchingArtSuite, 1),
    Operation("MatchingFindArtInArt", kMatchingArtSuite, 6),
    Operation("MemoryReleaseHandle", kMdMemorySuite, 1),
    Operation("GroupGetClipped", kGroupSuite, 0),
    Operation("MathUniteRects", kRealMathSuite, 28),
    Operation("UrlCheckAvailable", kUrlSuite, 0),
    Operation("UrlOpenPage", kUrlSuite, 1),
}};

} // namespace host
