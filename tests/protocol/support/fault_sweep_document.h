// The document the fault sweeps run on, the fit's sweep and the whole-session sweeps alike.
#pragma once

#include "simhost/state/document.h"

namespace protocol {

// A selection that reaches every call site of the fit: a plain path, and a group that is walked
// member by member and holds a clipping group and a group measured whole.
void BuildFaultSweepDocument(simhost::Document& document);

} // namespace protocol
