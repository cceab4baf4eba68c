// Entering and leaving the groups of a measuring walk: the clipping-path request that decides
// whether a group is walked at all, and the lists given back on the way out.
#include "snugview/entered_groups.h"

#include <utility>

#include "host/suite_pointers.h"
#include "snugview/art_bounds.h"

namespace snugview {
EnteredGroups::~EnteredGroups() {
    while (!groups_.empty())
        groups_.pop_back();
}

std::optional<RealRect> EnteredGroups::Enter(Handle group, int32_t boundsFlags) {
    OwnedArtList clippingPaths;
    FindClippingPaths(group, clippingPaths);
    // Nothing inside is clipped, so the host's measure of the whole group is exact.
    if (clippingPaths.Count() == 0)
        return UntransformedBounds(group, boundsFlags);
    groups_.push_back(EnteredGroup{std::move(clippingPaths)});
    EnteredGroup& entered = groups_.back();
    host::Group().GroupGetClipped(group, &entered.clipped);
    host::Art().ArtGetFirstChild(group, &entered.member);
    return std::nullopt;
}

RealRect EnteredGroups::Leave() {
    const RealRect measured = groups_.back().accumulator;
    groups_.pop_back();
    return measured;
}

} // namespace snugview
