// Rectangle arithmetic of the fit-view command: pure functions, no host calls.
#pragma once

#include <span>

#include "host/abi_types.h"

namespace snugview {

// left > right marks an artwork rectangle with nothing in it; top and bottom are kept at 0 so
// that an empty result carries no unset values.
inline constexpr RealRect kEmptyBounds{1.0, 0.0, 0.0, 0.0};

// True for a rectangle with nothing in it (left > right); top and bottom take no part.
constexpr bool IsEmpty(const RealRect& rect) noexcept {
    return rect.left > rect.right;
}

// The smallest view rectangle that covers every element; all fields 0 for an empty list.
IntRect UniteViewRects(std::span<const IntRect> rects) noexcept;

// The centre of an artwork rectangle, whose top is the larger vertical value. The form of the
// arithmetic is fixed so that the host sees the same centre to the last bit on every build.
RealPoint RectCenter(const RealRect& rect) noexcept;

// The factor by which the zoom grows so that the selection (selectionWidth x selectionHeight)
// fits the visible area (visibleWidth x visibleHeight), both artwork rectangles: the smaller of
// the two ratios, the horizontal one when they are equal. 0 when the zoom is to stay as it is:
// a selection without size, or a visible area without width or height.
double FitFactor(const RealRect& selection, const RealRect& visible) noexcept;

} // namespace snugview
