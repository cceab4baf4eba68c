// The catalogue of host operations: every entry of every suite that the module calls, with the
// suite's name and version. Nothing outside this list is ever called by the module; a host
// (real or simulated) may treat a call to any other entry as a protocol violation.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace host {

// Names of the suites that hold the operations below, exactly as the host knows them.
inline constexpr const char kAccessSuiteName[] = "SP Access Suite";
inline constexpr const char kPluginsSuiteName[] = "SP Plug-ins Suite";
inline constexpr const char kNotifierSuiteName[] = "AI Notifier Suite";
inline constexpr const char kContextSuiteName[] = "AI Context Suite";
inline constexpr const char kUserSuiteName[] = "AI User Suite";
inline constexpr const char kUnicodeStringSuiteName[] = "AI Unicode String Suite";
inline constexpr const char kMenuSuiteName[] = "AI Menu Suite";
inline constexpr const char kArtSuiteName[] = "AI Art Suite";
inline constexpr const char kDocumentViewSuiteName[] = "AI Document View Suite";
inline constexpr const char kMatchingArtSuiteName[] = "AI Matching Art Suite";
inline constexpr const char kMdMemorySuiteName[] = "AI MdMemory Suite";
inline constexpr const char kGroupSuiteName[] = "AI Group Suite";
inline constexpr const char kRealMathSuiteName[] = "AI Real Math Suite";
inline constexpr const char kUrlSuiteName[] = "AI URL Suite";

inline constexpr int32_t kUserSuiteVersion = 21;

struct HostOperation {
    std::string_view name;  // area first: ViewSetZoom, MenuAddItem, ...
    std::string_view suite; // "" for the basic suite, which comes with every message
    int32_t version;        // 0 for the basic suite
    int32_t entry;          // index in the suite's function table, from 0
};

inline constexpr std::array<HostOperation, 41> kHostOperations{{
    {"SuiteAcquire", "", 0, 0},
    {"SuiteRelease", "", 0, 1},
    {"AccessAcquirePlugin", kAccessSuiteName, 3, 0},
    {"AccessReleasePlugin", kAccessSuiteName, 3, 1},
    {"PluginsSetName", kPluginsSuiteName, 6, 23},
    {"NotifierAdd", kNotifierSuiteName, 4, 0},
    {"ContextPushApp", kContextSuiteName, 10, 1},
    {"ContextPopApp", kContextSuiteName, 10, 2},
    {"UserShowMessage", kUserSuiteName, 21, 47},
    {"TextCreateFromBytes", kUnicodeStringSuiteName, 9, 0},
    {"TextDestroy", kUnicodeStringSuiteName, 9, 3},
    {"TextAppend", kUnicodeStringSuiteName, 9, 4},
    {"MenuAddItem", kMenuSuiteName, 11, 0},
    {"MenuGetUpdateFlags", kMenuSuiteName, 11, 10},
    {"MenuEnableItem", kMenuSuiteName, 11, 11},
    {"MenuDisableItem", kMenuSuiteName, 11, 12},
    {"MenuAddSubmenuGroup", kMenuSuiteName, 11, 19},
    {"MenuGetGroupName", kMenuSuiteName, 11, 20},
    {"MenuCountGroups", kMenuSuiteName, 11, 24},
    {"MenuGetNthGroup", kMenuSuiteName, 11, 25},
    {"ArtGetType", kArtSuiteName, 21, 6},
    {"ArtGetAttributes", kArtSuiteName, 21, 7},
    {"ArtGetFirstChild", kArtSuiteName, 21, 10},
    {"ArtGetNextSibling", kArtSuiteName, 21, 11},
    {"ArtGetBounds", kArtSuiteName, 21, 13},
    {"ArtGetTransformedBounds", kArtSuiteName, 21, 17},
    {"ViewGetBounds", kDocumentViewSuiteName, 16, 0},
    {"ViewSetCenter", kDocumentViewSuiteName, 16, 2},
    {"ViewGetZoom", kDocumentViewSuiteName, 16, 3},
    {"ViewSetZoom", kDocumentViewSuiteName, 16, 6},
    {"ViewMapRectToView", kDocumentViewSuiteName, 16, 56},
    {"ViewMapRectToArtwork", kDocumentViewSuiteName, 16, 57},
    {"ViewMapRectToViewAlt", kDocumentViewSuiteName, 16, 58},
    {"ViewMapRectToArtworkAlt", kDocumentViewSuiteName, 16, 59},
    {"MatchingFindArt", kMatchingArtSuiteName, 7, 1},
    {"MatchingFindArtInArt", kMatchingArtSuiteName, 7, 6},
    {"MemoryReleaseHandle", kMdMemorySuiteName, 3, 1},
    {"GroupGetClipped", kGroupSuiteName, 5, 0},
    {"MathUniteRects", kRealMathSuiteName, 5, 28},
    {"UrlCheckAvailable", kUrlSuiteName, 3, 0},
    {"UrlOpenPage", kUrlSuiteName, 3, 1},
}};

} // namespace host
