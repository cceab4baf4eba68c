// The host's measurements of single objects, as the fit and the group walk read them: a
// measurement whose query failed counts for nothing, whatever the host wrote.
#pragma once

#include <cstdint>

#include "host/abi_types.h"

namespace snugview {

// The art's bounds under the flags, with no transformation: how a clipping path, and a group
// without clipping inside, are measured. Empty (kEmptyBounds) when the query failed.
RealRect UntransformedBounds(Handle art, int32_t boundsFlags);

// The art's plain bounds: how any other single object is measured. Empty when the query failed.
RealRect PlainBounds(Handle art);

} // namespace snugview
