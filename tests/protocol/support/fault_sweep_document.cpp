// The fault sweeps' document.
#include "tests/protocol/support/fault_sweep_document.h"

namespace protocol {

void BuildFaultSweepDocument(simhost::Document& document) {
    document.Select(document.AddPath("path", {0, 100, 200, 0}));
    simhost::Art& group = document.AddGroup("group");
    document.AddPath("member", {300, 400, 400, 300}, &group);
    simhost::Art& clip = document.AddClipGroup("clip", &group);
    document.AddClipPath("clipPath", {500, 600, 600, 500}, clip);
    document.AddPath("hidden", {-1000, 1000, 1000, -1000}, &clip);
    simhost::Art& whole = document.AddGroup("whole", &group);
    document.AddPath("wholeMember", {-50, -20, -20, -50}, &whole);
    document.Select(group);
}

} // namespace protocol
