// EnteredGroups: the groups the measuring has entered and not yet left, kept on a stack of the
// module's own, so that the depth of a document's nesting never reaches the host thread's stack.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/abi_types.h"
#include "snugview/art_list.h"
#include "snugview/rect_helpers.h"

namespace snugview {

// A group with clipping paths inside, whose direct members are being measured one by one.
struct EnteredGroup {
    OwnedArtList clippingPaths;
    int32_t clipped = 0;
    Handle member = nullptr; // the next member to measure; null once all are done
    RealRect accumulator = kEmptyBounds;
};

// Innermost last. Leaving a group gives its list back; an exception gives back every list still
// held, innermost first, as unwinding a recursion would.
class EnteredGroups {
public:
    EnteredGroups() = default;
    EnteredGroups(const EnteredGroups&) = delete;
    EnteredGroups& operator=(const EnteredGroups&) = delete;
    ~EnteredGroups();

    bool Empty() const noexcept { return groups_.empty(); }
    // Valid until the next Enter, which may move the entered groups in memory.
    EnteredGroup& Innermost() noexcept { return groups_.back(); }

    // A group without any clipping path inside is measured whole and not entered: its bounds are
    // the answer. Otherwise it becomes the innermost entered group.
    std::optional<RealRect> Enter(Handle group, int32_t boundsFlags);

    // Gives back the innermost group's list; its accumulated bounds are the answer.
    RealRect Leave();

private:
    std::vector<EnteredGroup> groups_;
};

} // namespace snugview
