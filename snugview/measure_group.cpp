// Measuring a group so that every clipping group inside it counts only with its clipping paths.
#include <array>

#include "host/suite_pointers.h"
#include "snugview/art_list.h"
#include "snugview/snugview_plugin.h"

namespace snugview {
namespace {

// Every kind of art the host lets serve as a clipping path.
constexpr std::array<ArtMatchSpec, 3> kClippingPathSpecs{{
    {kArtTypePath, 0, kArtAttrClipMask, kArtAttrClipMask},
    {kArtTypeCompoundPath, 0, kArtAttrClipMask, kArtAttrClipMask},
    {kArtTypeTextFrame, 0, kArtAttrClipMask, kArtAttrClipMask},
}};

// No transformation: the art's own bounds.
constexpr const void* kUntransformed = nullptr;

// left > right marks a rectangle with nothing in it; top and bottom are kept at 0 so that an
// empty result carries no unset values.
constexpr RealRect kEmptyBounds{1.0, 0.0, 0.0, 0.0};

bool IsEmpty(const RealRect& rect) noexcept {
    return rect.left > rect.right;
}

void Fold(RealRect& accumulator, const RealRect& measured) {
    if (IsEmpty(measured))
        return;
    if (IsEmpty(accumulator)) {
        accumulator = measured;
        return;
    }
    host::RealMath().MathUniteRects(&accumulator, &measured, &accumulator);
}

Handle NextSibling(Handle member) {
    Handle next = nullptr;
    host::Art().ArtGetNextSibling(member, &next);
    return next;
}

} // namespace

RealRect SnugviewPlugin::MeasureGroup(Handle group, int32_t boundsFlags) {
    const ArtSuite& art = host::Art();
    OwnedArtList clippingPaths;
    host::MatchingArt().MatchingFindArtInArt(
        group, kClippingPathSpecs.data(), static_cast<int16_t>(kClippingPathSpecs.size()),
        clippingPaths.HandleOutput(), clippingPaths.CountOutput());
    if (clippingPaths.Count() == 0) {
        // Nothing inside is clipped, so the host's measure of the whole group is exact.
        RealRect whole{};
        art.ArtGetTransformedBounds(group, kUntransformed, boundsFlags, &whole);
        return whole;
    }

    int32_t clipped = 0;
    host::Group().GroupGetClipped(group, &clipped);
    Handle member = nullptr;
    art.ArtGetFirstChild(group, &member);

    RealRect accumulator = kEmptyBounds;
    for (; member != nullptr; member = NextSibling(member)) {
        if (clipped != 0) {
            // What a clipping group shows lies within its clipping paths; the rest is hidden.
            uint32_t attributes = 0;
            art.ArtGetAttributes(member, kArtAttrClipMask, &attributes);
            if (attributes != kArtAttrClipMask)
                continue;
            RealRect pathBounds{};
            art.ArtGetTransformedBounds(member, kUntransformed, boundsFlags, &pathBounds);
            Fold(accumulator, pathBounds);
            continue;
        }
        int16_t type = 0;
        art.ArtGetType(member, &type);
        RealRect memberBounds{};
        if (type == kArtTypeGroup)
            memberBounds = MeasureGroup(member, boundsFlags);
        else
            art.ArtGetBounds(member, &memberBounds);
        Fold(accumulator, memberBounds);
    }
    return accumulator;
}

} // namespace snugview
