// How snugview/fit-view judges one fit command: the view it left against the host's prediction,
// and the order of the view calls it made. Kept apart from the check's run so that each rule can
// be tried on a view and a call log made up for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "simhost/engine/call_log.h"
#include "simhost/product/fit_oracle.h"
#include "simhost/state/view.h"

namespace simhost {

// The view must be centred once and the zoom set at most once, the zoom read after centring:
// the zoom of the centred view is the one that is multiplied. Calls before firstCall are not the
// command's. Each rule broken adds its problem.
void JudgeViewCalls(const CallLog& log, uint64_t firstCall, std::vector<std::string>& problems);

// Where nothing counted, the view must not have moved at all; otherwise its centre and zoom must
// be the predicted ones, to rounding.
void JudgeView(const View& view, const PredictedFit& fit, std::vector<std::string>& problems);

} // namespace simhost
