// The document in the session trace: objects numbered in pre-order, their bounds as drawn, and
// the marks a picture needs (selected, clipping path, clipping group, hidden by a clip).
#include <algorithm>
#include <unordered_map>

#include "simhost/report/trace_json.h"
#include "simhost/scene/scene.h"

namespace simhost {

namespace {

constexpr uint8_t kTargeted = 1;     // the selection targets it
constexpr uint8_t kClipPath = 2;     // a clipping path of its group
constexpr uint8_t kClipGroup = 4;    // a group that clips its members
constexpr uint8_t kHiddenByClip = 8; // a clipping path hides it, wholly or partly
constexpr uint8_t kInSelection = 16; // it or a group holding it is targeted

bool HasClipPath(const Art& group) {
    return std::any_of(group.members.begin(), group.members.end(),
                       [](const Art* member) { return member->isClipPath(); });
}

} // namespace

// Iterative, because documents nest as deep as the host allows and a walk must not run out of
// stack before the module does.
ArtIds::ArtIds(const Document& document) : document_(document), ids_(document.size(), 0) {
    inOrder_.reserve(document.size());
    std::vector<const Art*> pending(document.topLevel().rbegin(), document.topLevel().rend());
    while (!pending.empty()) {
        const Art* art = pending.back();
        pending.pop_back();
        inOrder_.push_back(art);
        ids_[document.IndexOf(art->handle())] = static_cast<uint32_t>(inOrder_.size());
        pending.insert(pending.end(), art->members.rbegin(), art->members.rend());
    }
}

std::optional<uint32_t> ArtIds::Of(Handle handle) const {
    // An object added after the numbering has none.
    const size_t index = document_.IndexOf(handle);
    if (index >= ids_.size())
        return std::nullopt;
    return ids_[index];
}

void AppendRect(JsonWriter& out, const RealRect& rect) {
    const double sides[] = {rect.left, rect.top, rect.right, rect.bottom};
    out.Numbers(sides, 4);
}

void AppendDocument(JsonWriter& out, const ArtIds& ids, size_t maxObjects) {
    const int depth = kTraceMemberDepth;
    const std::vector<const Art*>& art = ids.inOrder();
    const size_t count = art.size();
    auto parentIndex = [&](const Art* object) -> size_t {
        return object->parent != nullptr ? *ids.Of(object->parent->handle()) - 1 : SIZE_MAX;
    };

    // Parents come before their members in pre-order: marks flow down in one forward pass and
    // group bounds build up in one backward pass.
    std::vector<uint8_t> flags(count, 0);
    for (size_t i = 0; i < count; ++i) {
        const Art& object = *art[i];
        auto mark = static_cast<uint8_t>((object.isTargeted() ? kTargeted | kInSelection : 0) |
                                         (object.isClipPath() ? kClipPath : 0) |
                                         (object.isGroup() && object.clipped ? kClipGroup : 0));
        const size_t parent = parentIndex(&object);
        if (parent != SIZE_MAX) {
            mark |= flags[parent] & (kInSelection | kHiddenByClip);
            const Art& group = *art[parent];
            if (group.clipped && !object.isClipPath() && HasClipPath(group))
                mark |= kHiddenByClip;
        }
        flags[i] = mark;
    }
    // Only objects without bounds of their own (groups) have theirs worked out and kept.
    std::unordered_map<size_t, RealRect> unitedBounds;
    auto boundsOf = [&](size_t i) -> std::optional<RealRect> {
        if (art[i]->bounds)
            return art[i]->bounds;
        const auto united = unitedBounds.find(i);
        return united != unitedBounds.end() ? std::optional<RealRect>(united->second)
                                            : std::nullopt;
    };
    for (size_t i = count; i-- > 0;) {
        const Art& object = *art[i];
        if (object.bounds)
            continue;
        const bool clipPathsOnly = object.clipped && HasClipPath(object);
        std::optional<RealRect> united;
        for (const Art* member : object.members) {
            const std::optional<RealRect> bounds = boundsOf(*ids.Of(member->handle()) - 1);
            if ((clipPathsOnly && !member->isClipPath()) || !bounds)
                continue;
            united = united ? UniteRects(*united, *bounds) : *bounds;
        }
        if (united)
            unitedBounds.emplace(i, *united);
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
    out.Raw("{").Line(depth + 1).Key("objectCount").Count(count);
    out.Raw(",").Line(depth + 1).Key("objectsOmitted").Count(count - taken);
    out.Raw(",").Line(depth + 1).Key("objects").Raw("[");
    bool first = true;
    for (size_t i = 0; i < count; ++i) {
        if (!drawn[i])
            continue;
        const Art& object = *art[i];
        const size_t parent = parentIndex(&object);
        out.Raw(first ? "" : ",").Line(depth + 2).Raw("[").Count(i + 1).Next();
        out.Count(parent == SIZE_MAX ? 0 : parent + 1).Next();
        out.String(ArtKindName(object.type)).Next().String(object.name).Next();
        if (const std::optional<RealRect> bounds = boundsOf(i))
            AppendRect(out, *bounds);
        else
            out.Null();
        out.Next().Count(flags[i]).Raw("]");
        out.ItemDone();
        first = false;
    }
    if (!first)
        out.Line(depth + 1);
    out.Raw("]").Line(depth).Raw("}");
}

} // namespace simhost
