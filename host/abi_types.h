// Plain types that cross the boundary between the host and the module.
//
// Every value here has a fixed width and a fixed layout, because the module and the host are
// compiled apart (and, for the Windows module, by another compiler) and meet only in memory.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// 0 is success; other values are host codes or four-character codes read from the most
// significant byte down.
typedef int32_t Result;

// Any host handle: opaque, stored, passed back and compared for identity only.
typedef void* Handle;

// The handle of one host string; an ai::HostText is exactly one of these.
typedef Handle HostTextHandle;

// Artwork coordinates: the vertical axis grows upward, so top is the larger value.
struct RealRect {
    double left;
    double top;
    double right;
    double bottom;
};

// View coordinates: the vertical axis grows downward, so top is the smaller value.
struct IntRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

struct RealPoint {
    double h;
    double v;
};

// One record of a matching-art request; requests pass a contiguous array of them.
struct ArtMatchSpec {
    int16_t type;   // art type code; kArtTypeAny matches every type
    uint16_t pad;   // always 0
    uint32_t mask;  // the attribute bits that are tested
    uint32_t value; // what the masked bits must equal
};

// A host memory handle to an array of art handles: (*list)[i] is art i. The requester owns it
// and gives it back with MemoryReleaseHandle.
typedef Handle** ArtList;

// What MenuAddItem takes to place an item.
struct MenuItemSpec {
    const char* group;   // name of the host menu group that receives the item
    HostTextHandle text; // the label shown
};

// The 32 bytes that begin every message record the host passes to PluginMain.
struct BasicSuite;
struct MessageHeader {
    void* hostData;          // the host's own; never read or written by the module
    Handle pluginRef;        // the host's handle for this plug-in
    void* instance;          // kept by the host between calls; written by the module
    const BasicSuite* basic; // the suite through which every other suite is acquired
};

// Caller "AI Notifier".
struct NotifierMessage {
    MessageHeader header;
    Handle notifier; // the notifier that fired
};

// Caller "AI Menu".
struct MenuMessage {
    MessageHeader header;
    Handle menuItem; // the item that was chosen ("AI Go")
};

} // extern "C"

static_assert(sizeof(RealRect) == 32);
static_assert(sizeof(IntRect) == 16);
static_assert(sizeof(RealPoint) == 16);
static_assert(sizeof(ArtMatchSpec) == 12);
static_assert(offsetof(ArtMatchSpec, mask) == 4 && offsetof(ArtMatchSpec, value) == 8);
static_assert(sizeof(MenuItemSpec) == 16 && offsetof(MenuItemSpec, text) == 8);
static_assert(sizeof(MessageHeader) == 32);
static_assert(offsetof(MessageHeader, pluginRef) == 8);
static_assert(offsetof(MessageHeader, instance) == 16);
static_assert(offsetof(MessageHeader, basic) == 24);
static_assert(offsetof(NotifierMessage, notifier) == 32);
static_assert(offsetof(MenuMessage, menuItem) == 32);

// Art type codes and attribute bits the module uses; a host may have other kinds.
inline constexpr int16_t kArtTypeAny = -1;
inline constexpr int16_t kArtTypeGroup = 1;
inline constexpr int16_t kArtTypePath = 2;
inline constexpr int16_t kArtTypeCompoundPath = 3;
inline constexpr int16_t kArtTypeTextFrame = 12;
inline constexpr uint32_t kArtAttrTargeted = 0x20;
inline constexpr uint32_t kArtAttrClipMask = 0x1000;

// A four-character code, first letter in the most significant byte.
constexpr Result FourCharCode(const char (&code)[5]) {
    return static_cast<Result>((static_cast<uint32_t>(static_cast<uint8_t>(code[0])) << 24) |
                               (static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 16) |
                               (static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 8) |
                               static_cast<uint32_t>(static_cast<uint8_t>(code[3])));
}
