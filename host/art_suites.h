// Suites that read the document's art: art queries, matching-art requests, the memory handles
// those requests hand out, clipping groups and rectangle arithmetic.
#pragma once

#include "host/suite_entry.h"

extern "C" {

// The table of host::kArtSuite. Art handles are valid only within the message that obtained them.
struct ArtSuite {
    HostEntry reserved0[6];
    Result (*ArtGetType)(Handle art, int16_t* type); // 6
    // Writes the art's attribute bits under mask.
    Result (*ArtGetAttributes)(Handle art, uint32_t mask, uint32_t* value); // 7
    HostEntry reserved8[2];
    // Writes the first direct member, or null when there is none.
    Result (*ArtGetFirstChild)(Handle art, Handle* child); // 10
    // Writes the next member of the same group, or null after the last.
    Result (*ArtGetNextSibling)(Handle art, Handle* sibling); // 11
    HostEntry reserved12[1];
    // The art's plain bounds in artwork coordinates.
    Result (*ArtGetBounds)(Handle art, RealRect* bounds); // 13
    HostEntry reserved14[3];
    // The art's bounds under flags; a null matrix means no transformation.
    Result (*ArtGetTransformedBounds)(Handle art, const void* matrix, int32_t flags,
                                      RealRect* bounds); // 17
};
HOST_ENTRY_AT(ArtSuite, ArtGetType, 6);
HOST_ENTRY_AT(ArtSuite, ArtGetAttributes, 7);
HOST_ENTRY_AT(ArtSuite, ArtGetFirstChild, 10);
HOST_ENTRY_AT(ArtSuite, ArtGetNextSibling, 11);
HOST_ENTRY_AT(ArtSuite, ArtGetBounds, 13);
HOST_ENTRY_AT(ArtSuite, ArtGetTransformedBounds, 17);

// The table of host::kMatchingArtSuite. Both requests hand the caller an art list it must give
// back with MemoryReleaseHandle, and a count that is 0 when nothing matches.
struct MatchingArtSuite {
    HostEntry reserved0[1];
    // Art of the whole document that matches any of the records.
    Result (*MatchingFindArt)(const ArtMatchSpec* specs, int16_t specCount, ArtList* list,
                              int32_t* count); // 1
    HostEntry reserved2[4];
    // Art inside art, at any depth, that matches any of the records.
    Result (*MatchingFindArtInArt)(Handle art, const ArtMatchSpec* specs, int16_t specCount,
                                   ArtList* list, int32_t* count); // 6
};
HOST_ENTRY_AT(MatchingArtSuite, MatchingFindArt, 1);
HOST_ENTRY_AT(MatchingArtSuite, MatchingFindArtInArt, 6);

// The table of host::kMdMemorySuite.
struct MdMemorySuite {
    HostEntry reserved0[1];
    Result (*MemoryReleaseHandle)(void* handle); // 1
};
HOST_ENTRY_AT(MdMemorySuite, MemoryReleaseHandle, 1);

// The table of host::kGroupSuite.
struct GroupSuite {
    // Writes nonzero when the group is a clipping group.
    Result (*GroupGetClipped)(Handle group, int32_t* clipped); // 0
};
HOST_ENTRY_AT(GroupSuite, GroupGetClipped, 0);

// The table of host::kRealMathSuite.
struct RealMathSuite {
    HostEntry reserved0[28];
    // The smallest rectangle that holds a and b; out may be a.
    Result (*MathUniteRects)(const RealRect* a, const RealRect* b, RealRect* out); // 28
};
HOST_ENTRY_AT(RealMathSuite, MathUniteRects, 28);

} // extern "C"

namespace host {

// The suites declared here, as the host knows them.
inline constexpr SuiteId kArtSuite{"AI Art Suite", 21};
inline constexpr SuiteId kMatchingArtSuite{"AI Matching Art Suite", 7};
inline constexpr SuiteId kMdMemorySuite{"AI MdMemory Suite", 3};
inline constexpr SuiteId kGroupSuite{"AI Group Suite", 5};
inline constexpr SuiteId kRealMathSuite{"AI Real Math Suite", 5};

} // namespace host
