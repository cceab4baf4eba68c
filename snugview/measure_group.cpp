// Measuring a group so that every clipping group inside it counts only with its clipping paths.
//
// Documents nest groups without limit, and the host's main thread has a small stack, so the walk
// keeps the groups it has entered on a stack of its own instead of recursing: the host sees the
// same calls, in the same order, as a recursive walk would make.
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "host/suite_pointers.h"
#include "snugview/snugview_plugin.h"

namespace snugview {
namespace {

// Every kind of art the host lets serve as a clipping path.
constexpr std::array<ArtMatchSpec, 3> kClippingPathRecords{{
    {kArtTypePath, 0, kArtAttrClipMask, kArtAttrClipMask},
    {kArtTypeCompoundPath, 0, kArtAttrClipMask, kArtAttrClipMask},
    {kArtTypeTextFrame, 0, kArtAttrClipMask, kArtAttrClipMask},
}};

// No transformation: the art's own bounds.
constexpr const void* kUntransformed = nullptr;

// left > right marks a rectangle with nothing in it; top and bottom are kept at 0 so that an
// empty result carries no unset values.
constexpr RealRect kEmptyBounds{1.0, 0.0, 0.0, 0.0};

bool IsEmpty(const RealRect& rect) noexcept {
    return rect.left > rect.right;
}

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

// The clipping paths a group's request found, given back to the host when the holder ends.
// Movable, so that entered groups can live in a growable stack.
class ClippingPathList {
public:
    ClippingPathList() noexcept = default;
    ClippingPathList(ClippingPathList&& other) noexcept
        : list_(std::exchange(other.list_, nullptr)), count_(std::exchange(other.count_, 0)) {}
    ClippingPathList& operator=(ClippingPathList&&) = delete;
    ~ClippingPathList() {
        if (list_ != nullptr)
            host::MdMemory().MemoryReleaseHandle(list_);
    }

    void Request(Handle group) {
        host::MatchingArt().MatchingFindArtInArt(group, kClippingPathRecords.data(),
                                                 static_cast<int16_t>(kClippingPathRecords.size()),
                                                 &list_, &count_);
    }
    // A host that reports matches but hands out no list has found nothing usable.
    bool Empty() const noexcept { return list_ == nullptr || count_ <= 0; }

private:
    ArtList list_ = nullptr;
    int32_t count_ = 0;
};

// A group with clipping paths inside, whose direct members are being measured one by one.
struct EnteredGroup {
    ClippingPathList clippingPaths;
    int32_t clipped = 0;
    Handle member = nullptr; // the next member to measure; null once all are done
    RealRect accumulator = kEmptyBounds;
};

// The groups entered and not yet left, innermost last. Leaving one gives its list back; an
// exception gives back every list still held, innermost first, as unwinding a recursion would.
class EnteredGroups {
public:
    EnteredGroups() = default;
    EnteredGroups(const EnteredGroups&) = delete;
    EnteredGroups& operator=(const EnteredGroups&) = delete;
    ~EnteredGroups() {
        while (!groups_.empty())
            groups_.pop_back();
    }

    bool Empty() const noexcept { return groups_.empty(); }
    EnteredGroup& Innermost() noexcept { return groups_.back(); }

    // A group without any clipping path inside is measured whole and not entered: its
    // bounds are the answer. Otherwise it becomes the innermost entered group.
    std::optional<RealRect> Enter(Handle group, int32_t boundsFlags) {
        ClippingPathList clippingPaths;
        clippingPaths.Request(group);
        if (clippingPaths.Empty()) {
            // Nothing inside is clipped, so the host's measure of the whole group is exact.
            RealRect whole{};
            host::Art().ArtGetTransformedBounds(group, kUntransformed, boundsFlags, &whole);
            return whole;
        }
        groups_.push_back(EnteredGroup{std::move(clippingPaths)});
        EnteredGroup& entered = groups_.back();
        host::Group().GroupGetClipped(group, &entered.clipped);
        host::Art().ArtGetFirstChild(group, &entered.member);
        return std::nullopt;
    }

    // Gives back the innermost group's list; its accumulated bounds are the answer.
    RealRect Leave() {
        const RealRect measured = groups_.back().accumulator;
        groups_.pop_back();
        return measured;
    }

private:
    std::vector<EnteredGroup> groups_;
};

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
            if (attributes == kArtAttrClipMask) {
                RealRect pathBounds{};
                art.ArtGetTransformedBounds(member, kUntransformed, boundsFlags, &pathBounds);
                Fold(current.accumulator, pathBounds);
            }
            current.member = NextSibling(member);
            continue;
        }

        int16_t type = 0;
        art.ArtGetType(member, &type);
        if (type != kArtTypeGroup) {
            RealRect memberBounds{};
            art.ArtGetBounds(member, &memberBounds);
            Fold(current.accumulator, memberBounds);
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
