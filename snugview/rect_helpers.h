// Rectangle arithmetic of the fit-view command: pure functions, no host calls.
#pragma once

#include <span>

#include "host/abi_types.h"

namespace snugview {

// The smallest view rectangle that covers every element; all fields 0 for an empty list.
IntRect UniteViewRects(std::span<const IntRect> rects) noexcept;

// The centre of an artwork rectangle, whose top is the larger vertical value. The form of the
// arithmetic is fixed so that the host sees the same centre to the last bit on every build.
RealPoint RectCenter(const RealRect& rect) noexcept;

} // namespace snugview
