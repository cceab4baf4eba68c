// The art tree.
#include "simhost/state/document.h"

#include <algorithm>

namespace simhost {

RealRect UniteRects(const RealRect& a, const RealRect& b) {
    return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

namespace {

RealRect UniteAll(const std::vector<Art*>& art, bool clipPathsOnly, bool useTransformed) {
    bool any = false;
    RealRect united = kEmptyArtRect;
    for (const Art* member : art) {
        if (clipPathsOnly && !member->isClipPath())
            continue;
        RealRect r = useTransformed ? member->TransformedBounds() : member->PlainBounds();
        united = any ? UniteRects(united, r) : r;
        any = true;
    }
    return united;
}

RealRect GroupBounds(const Art& group, bool useTransformed) {
    if (group.clipped && std::any_of(group.members.begin(), group.members.end(),
                                     [](const Art* m) { return m->isClipPath(); }))
        return UniteAll(group.members, true, useTransformed);
    return UniteAll(group.members, false, useTransformed);
}

} // namespace

RealRect Art::PlainBounds() const {
    if (bounds)
        return *bounds;
    return GroupBounds(*this, false);
}

RealRect Art::TransformedBounds() const {
    if (transformedBounds)
        return *transformedBounds;
    if (bounds)
        return *bounds;
    return GroupBounds(*this, true);
}

Document::Document() = default;
Document::~Document() = default;

Art& Document::Add(int16_t type, std::string name, std::optional<RealRect> bounds, Art* parent) {
    auto art = std::make_unique<Art>();
    art->name = std::move(name);
    art->type = type;
    art->bounds = bounds;
    art->parent = parent;
    Art& added = *art;
    (parent != nullptr ? parent->members : topLevel_).push_back(&added);
    known_.insert(&added);
    objects_.push_back(std::move(art));
    return added;
}

Art& Document::AddPath(std::string name, RealRect bounds, Art* parent) {
    return Add(kArtTypePath, std::move(name), bounds, parent);
}

Art& Document::AddCompoundPath(std::string name, RealRect bounds, Art* parent) {
    return Add(kArtTypeCompoundPath, std::move(name), bounds, parent);
}

Art& Document::AddTextFrame(std::string name, RealRect bounds, Art* parent) {
    return Add(kArtTypeTextFrame, std::move(name), bounds, parent);
}

Art& Document::AddGroup(std::string name, Art* parent) {
    return Add(kArtTypeGroup, std::move(name), std::nullopt, parent);
}

Art& Document::AddClipGroup(std::string name, Art* parent) {
    Art& group = AddGroup(std::move(name), parent);
    group.clipped = true;
    return group;
}

Art& Document::AddClipPath(std::string name, RealRect bounds, Art& clipGroup, int16_t type) {
    Art& path = Add(type, std::move(name), bounds, &clipGroup);
    path.attributes |= kArtAttrClipMask;
    return path;
}

void Document::Select(Art& art, bool targeted) {
    if (targeted)
        art.attributes |= kArtAttrTargeted;
    else
        art.attributes &= ~kArtAttrTargeted;
}

void Document::ClearSelection() {
    for (auto& art : objects_)
        art->attributes &= ~kArtAttrTargeted;
}

std::vector<Art*> Document::Selection() const {
    std::vector<Art*> selected;
    ForEach([&](Art& art) {
        if (art.isTargeted())
            selected.push_back(&art);
    });
    return selected;
}

Art* Document::Find(const std::string& name) const {
    Art* found = nullptr;
    ForEach([&](Art& art) {
        if (found == nullptr && art.name == name)
            found = &art;
    });
    return found;
}

Art* Document::FromHandle(Handle handle) const {
    auto* art = static_cast<const Art*>(handle);
    return known_.count(art) != 0 ? const_cast<Art*>(art) : nullptr;
}

void Document::Clear() {
    topLevel_.clear();
    known_.clear();
    objects_.clear();
}

namespace {

void Visit(const std::vector<Art*>& art, const std::function<void(Art&)>& visit) {
    for (Art* a : art) {
        visit(*a);
        Visit(a->members, visit);
    }
}

bool MatchesAny(const Art& art, const ArtMatchSpec* specs, int count) {
    for (int i = 0; i < count; ++i) {
        const ArtMatchSpec& spec = specs[i];
        if ((spec.type == kArtTypeAny || spec.type == art.type) &&
            (art.attributes & spec.mask) == spec.value)
            return true;
    }
    return false;
}

} // namespace

void Document::ForEach(const std::function<void(Art&)>& visit) const {
    Visit(topLevel_, visit);
}

std::vector<Art*> Document::Match(const ArtMatchSpec* specs, int count, const Art* within) const {
    std::vector<Art*> matched;
    auto collect = [&](Art& art) {
        if (MatchesAny(art, specs, count))
            matched.push_back(&art);
    };
    if (within != nullptr)
        Visit(within->members, collect);
    else
        ForEach(collect);
    return matched;
}

} // namespace simhost
