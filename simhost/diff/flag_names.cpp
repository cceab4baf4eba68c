// The names of the bits: the object flags as the trace writes them, the art attributes and kinds
// as the host's declarations define them.
#include "simhost/diff/flag_names.h"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdio>
#include <utility>

#include "host/abi_types.h"

namespace simhost::diff {

namespace {

using BitName = std::pair<uint64_t, const char*>;

std::string Hex(uint64_t bits) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%" PRIX64, bits);
    return text;
}

template <size_t N> std::string Named(uint64_t bits, const std::array<BitName, N>& names) {
    std::string text;
    for (const auto& [bit, name] : names) {
        if ((bits & bit) == 0)
            continue;
        text.append(text.empty() ? "" : ", ").append(name);
        bits &= ~bit;
    }
    if (bits != 0)
        text.append(text.empty() ? "" : ", ").append(Hex(bits));
    return text.empty() ? "none" : text;
}

// A menu's update flags hold one bit per art kind, at the kind's number: the kinds the host
// declares by name, any other as "kind N".
std::string KindsText(uint64_t bits) {
    static constexpr std::array<std::pair<int16_t, const char*>, 4> kKinds = {
        {{kArtTypeGroup, "group"},
         {kArtTypePath, "path"},
         {kArtTypeCompoundPath, "compound path"},
         {kArtTypeTextFrame, "text frame"}}};
    std::string text;
    for (int16_t type = 0; type < 64; ++type) {
        if ((bits >> type & 1) == 0)
            continue;
        const auto known = std::find_if(kKinds.begin(), kKinds.end(),
                                        [&](const auto& kind) { return kind.first == type; });
        text.append(text.empty() ? "" : ", ");
        text.append(known != kKinds.end() ? std::string(known->second)
                                          : "kind " + std::to_string(type));
    }
    return text.empty() ? "none" : text;
}

} // namespace

std::string ObjectFlagsText(uint64_t flags) {
    static constexpr std::array<BitName, 5> kNames = {{{1, "targeted"},
                                                       {2, "clipping path"},
                                                       {4, "clipping group"},
                                                       {8, "hidden by a clip"},
                                                       {16, "in the selection"}}};
    return Named(flags, kNames);
}

std::string CallBitsText(std::string_view op, uint64_t bits) {
    static const std::array<BitName, 2> kAttributes = {
        {{kArtAttrTargeted, "targeted"}, {kArtAttrClipMask, "clip mask"}}};
    if (op == "ArtGetAttributes")
        return Hex(bits) + " (" + Named(bits, kAttributes) + ")";
    if (op == "MenuGetUpdateFlags")
        return Hex(bits) + " (" + KindsText(bits) + ")";
    return Hex(bits);
}

} // namespace simhost::diff
