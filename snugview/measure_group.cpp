// Measuring a group so that every clipping group inside it counts only with its clipping paths.
//
// Documents nest groups without limit, and the host's main thread has a small stack, so the walk
// keeps the groups it has entered on a stack of its own instead of recursing: the host sees the
// same calls, in the same order, as a recursive walk would make.
#include <optional>

#include "host/suite_pointers.h"
#include "snugview/art_bounds.h"
#include "snugview/entered_groups.h"
#include "snugview/rect_helpers.h"
#include "snugview/snugview_plugin.h"

namespace snugview {
namespace {

// Adds a measurement to a group's bounds; a measurement with nothing in it adds nothing.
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
    EnteredGroups entered;
    if (const std::optional<RealRect> whole = entered.Enter(group, boundsFlags))
        return *whole;

    for (;;) {
        EnteredGroup& current = entered.Innermost();
        const Handle member = current.member;
        if (member == nullptr) {
            const RealRect measured = entered.Leave();
            if (entered.Empty())
                return measured;
            EnteredGroup& outer = entered.Innermost();
            Fold(outer.accumulator, measured);
            outer.member = NextSibling(outer.member);
            continue;
        }

        if (current.clipped != 0) {
            // What a clipping group shows lies within its clipping paths; the rest is hidden.
            uint32_t attributes = 0;
            art.ArtGetAttributes(member, kArtAttrClipMask, &attributes);
            if (attributes == kArtAttrClipMask)
                Fold(current.accumulator, UntransformedBounds(member, boundsFlags));
            current.member = NextSibling(member);
            continue;
        }

        int16_t type = 0;
        art.ArtGetType(member, &type);
        if (type != kArtTypeGroup) {
            Fold(current.accumulator, PlainBounds(member));
            current.member = NextSibling(member);
            continue;
        }
        // Entering may move the entered groups in memory, so current is not used past here.
        const std::optional<RealRect> whole = entered.Enter(member, boundsFlags);
        if (!whole)
            continue;
        EnteredGroup& same = entered.Innermost();
        Fold(same.accumulator, *whole);
        same.member = NextSibling(member);
    }
}

} // namespace snugview
