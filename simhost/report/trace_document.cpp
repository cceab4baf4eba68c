// The document in the session trace: objects numbered in pre-order, their bounds as drawn, and
// the marks a picture needs (selected, clipping path, clipping group, hidden by a clip).
#include <algorithm>

#include "simhost/report/trace_json.h"
#include "simhost/scene/scene.h"

namespace simhost {

namespace {

constexpr uint32_t kTargeted = 1;     // the selection targets it
constexpr uint32_t kClipPath = 2;     // a clipping path of its group
constexpr uint32_t kClipGroup = 4;    // a group that clips its members
constexpr uint32_t kHiddenByClip = 8; // a clipping path hides it, wholly or partly
constexpr uint32_t kInSelection = 16; // it or a group holding it is targeted

bool HasClipPath(const Art& group) {
    return std::any_of(group.members.begin(), group.members.end(),
                       [](const Art* member) { return member->isClipPath(); });
}

} // namespace

// Iterative, because documents nest as deep as the host allows and a walk must not run out of
// stack before the module does.
ArtIds::ArtIds(const Document& document) {
    inOrder_.reserve(document.size());
    std::vector<const Art*> pending(document.topLevel().rbegin(), document.topLevel().rend());
    while (!pending.empty()) {
        const Art* art = pending.back();
        pending.pop_back();
        inOrder_.push_back(art);
        ids_.emplace(art, static_cast<uint32_t>(inOrder_.size()));
        pending.insert(pending.end(), art->members.rbegin(), art->members.rend());
    }
}

std::optional<uint32_t> ArtIds::Of(Handle handle) const {
    const auto found = ids_.find(handle);
    if (found == ids_.end())
        return std::nullopt;
    return found->second;
}

Json RectJson(const RealRect& rect) {
    return Json::array({rect.left, rect.top, rect.right, rect.bottom});
}

Json DocumentJson(const ArtIds& ids, size_t maxObjects) {
    const std::vector<const Art*>& art = ids.inOrder();
    const size_t count = art.size();
    auto parentIndex = [&](const Art* object) -> size_t {
        return object->parent != nullptr ? *ids.Of(object->parent->handle()) - 1 : SIZE_MAX;
    };

    // Parents come before their members in pre-order: marks flow down in one forward pass and
    // group bounds build up in one backward pass.
    std::vector<uint32_t> flags(count, 0);
    for (size_t i = 0; i < count; ++i) {
        const Art& object = *art[i];
        uint32_t mark = (object.isTargeted() ? kTargeted | kInSelection : 0) |
                        (object.isClipPath() ? kClipPath : 0) |
                        (object.isGroup() && object.clipped ? kClipGroup : 0);
        const size_t parent = parentIndex(&object);
        if (parent != SIZE_MAX) {
            mark |= flags[parent] & (kInSelection | kHiddenByClip);
            const Art& group = *art[parent];
            if (group.clipped && !object.isClipPath() && HasClipPath(group))
                mark |= kHiddenByClip;
        }
        flags[i] = mark;
    }
    std::vector<std::optional<RealRect>> bounds(count);
    for (size_t i = count; i-- > 0;) {
        const Art& object = *art[i];
        if (object.bounds) {
            bounds[i] = object.bounds;
            continue;
        }
        const bool clipPathsOnly = object.clipped && HasClipPath(object);
        for (const Art* member : object.members) {
            const size_t m = *ids.Of(member->handle()) - 1;
            if ((clipPathsOnly && !member->isClipPath()) || !bounds[m])
                continue;
            bounds[i] = bounds[i] ? UniteRects(*bounds[i], *bounds[m]) : *bounds[m];
        }
    }

    // The selection and what it holds first, then the rest, in document order on the page.
    std::vector<bool> drawn(count, false);
    size_t taken = 0;
    for (bool selectedPass : {true, false}) {
        for (size_t i = 0; i < count && taken < maxObjects; ++i) {
            if (drawn[i] || ((flags[i] & kInSelection) != 0) != selectedPass)
                continue;
            drawn[i] = true;
            ++taken;
        }
    }
    Json objects = Json::array();
    for (size_t i = 0; i < count; ++i) {
        if (!drawn[i])
            continue;
        const Art& object = *art[i];
        const size_t parent = parentIndex(&object);
        objects.push_back(
            Json::array({i + 1, parent == SIZE_MAX ? 0 : parent + 1, ArtKindName(object.type),
                         object.name, bounds[i] ? RectJson(*bounds[i]) : Json(nullptr), flags[i]}));
    }
    return Json{{"objectCount", count}, {"objectsOmitted", count - taken}, {"objects", objects}};
}

} // namespace simhost
