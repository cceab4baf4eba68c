// Single objects measured by the host; a failed query gives the empty marker, so that an output
// the host left unwritten (or wrote anyway) is never read as a measurement.
#include "snugview/art_bounds.h"

#include "host/suite_pointers.h"
#include "snugview/rect_helpers.h"

namespace snugview {
namespace {

// No transformation: the art's own bounds.
constexpr const void* kUntransformed = nullptr;

} // namespace

RealRect UntransformedBounds(Handle art, int32_t boundsFlags) {
    RealRect bounds{};
    if (host::Art().ArtGetTransformedBounds(art, kUntransformed, boundsFlags, &bounds) != 0)
        return kEmptyBounds;
    return bounds;
}

RealRect PlainBounds(Handle art) {
    RealRect bounds{};
    if (host::Art().ArtGetBounds(art, &bounds) != 0)
        return kEmptyBounds;
    return bounds;
}

} // namespace snugview
