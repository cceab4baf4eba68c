// The art tree.
#include "simhost/state/document.h"

#include <algorithm>
#include <utility>

namespace simhost {

RealRect UniteRects(const RealRect& a, const RealRect& b) {
    return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

namespace {

// Blocks grow with the document, so that a small document costs little and a large one needs
// few blocks to search when a handle is looked up.
constexpr size_t kFirstBlock = 16;
constexpr size_t kLargestBlock = 4096;

std::optional<RealRect> OwnBounds(const Art& art, bool useTransformed) {
    if (useTransformed && art.transformedBounds)
        return art.transformedBounds;
    return art.bounds;
}

// A group being measured: which members count, how far through them, and their union so far.
struct Measuring {
    const Art* group;
    bool clipPathsOnly;
    size_t next = 0;
    bool any = false;
    RealRect united = kEmptyArtRect;

    void Fold(const RealRect& r) {
        united = any ? UniteRects(united, r) : r;
        any = true;
    }
};

Measuring StartMeasuring(const Art& group) {
    const bool clipPathsOnly =
        group.clipped && std::any_of(group.members.begin(), group.members.end(),
                                     [](const Art* m) { return m->isClipPath(); });
    return {&group, clipPathsOnly};
}

// A group without bounds of its own answers the union of its members' bounds, and so on down:
// measured with a stack of its own, since groups nest deeper than the call stack allows.
RealRect MeasuredBounds(const Art& art, bool useTransformed) {
    if (const std::optional<RealRect> own = OwnBounds(art, useTransformed))
        return *own;
    std::vector<Measuring> open{StartMeasuring(art)};
    for (;;) {
        Measuring& current = open.back();
        if (current.next == current.group->members.size()) {
            const RealRect measured = current.any ? current.united : kEmptyArtRect;
            open.pop_back();
            if (open.empty())
                return measured;
            open.back().Fold(measured);
            continue;
        }
        const Art* member = current.group->members[current.next++];
        if (current.clipPathsOnly && !member->isClipPath())
            continue;
        if (const std::optional<RealRect> own = OwnBounds(*member, useTransformed))
            current.Fold(*own);
        else
            open.push_back(StartMeasuring(*member)); // may move current: not used past here
    }
}

} // namespace

RealRect Art::PlainBounds() const {
    return MeasuredBounds(*this, false);
}

RealRect Art::TransformedBounds() const {
    return MeasuredBounds(*this, true);
}

Document::Document() = default;
Document::~Document() = default;

Document::Document(Document&& other) noexcept
    : blocks_(std::move(other.blocks_)), blockAt_(std::move(other.blockAt_)),
      topLevel_(std::move(other.topLevel_)), size_(std::exchange(other.size_, 0)) {
    other.Clear();
}

Document& Document::operator=(Document&& other) noexcept {
    if (this != &other) {
        blocks_ = std::move(other.blocks_);
        blockAt_ = std::move(other.blockAt_);
        topLevel_ = std::move(other.topLevel_);
        size_ = std::exchange(other.size_, 0);
        other.Clear();
    }
    return *this;
}

Art& Document::Add(int16_t type, std::string name, std::optional<RealRect> bounds, Art* parent) {
    if (blocks_.empty() || blocks_.back().used == blocks_.back().capacity) {
        const size_t capacity = std::clamp(size_, kFirstBlock, kLargestBlock);
        Block block{std::make_unique<Art[]>(capacity), capacity, 0, size_};
        blockAt_[reinterpret_cast<uintptr_t>(block.art.get())] = blocks_.size();
        blocks_.push_back(std::move(block));
    }
    Block& block = blocks_.back();
    Art& added = block.art[block.used++];
    ++size_;
    added.name = std::move(name);
    added.type = type;
    added.bounds = bounds;
    added.parent = parent;
    std::vector<Art*>& siblings = parent != nullptr ? parent->members : topLevel_;
    added.indexInParent = siblings.size();
    siblings.push_back(&added);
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
    for (Block& block : blocks_) {
        for (size_t i = 0; i < block.used; ++i)
            block.art[i].attributes &= ~kArtAttrTargeted;
    }
}

std::vector<Art*> Document::Selection() const {
    std::vector<Art*> selected;
    ForEach([&](Art& art) {
        if (art.isTargeted())
            selected.push_back(&art);
    });
    return selected;
}

size_t Document::CountSelected() const {
    size_t count = 0;
    for (const Block& block : blocks_) {
        for (size_t i = 0; i < block.used; ++i)
            count += block.art[i].isTargeted() ? 1 : 0;
    }
    return count;
}

Art* Document::Find(const std::string& name) const {
    return FirstBelow(nullptr, [&](const Art& art, size_t) { return art.name == name; });
}

std::optional<std::pair<const Document::Block*, size_t>> Document::Locate(Handle handle) const {
    // Compared as numbers: the handle may point anywhere, or nowhere.
    const auto address = reinterpret_cast<uintptr_t>(handle);
    auto it = blockAt_.upper_bound(address);
    if (it == blockAt_.begin())
        return std::nullopt;
    --it;
    const Block& block = blocks_[it->second];
    const uintptr_t offset = address - it->first;
    if (offset % sizeof(Art) != 0 || offset / sizeof(Art) >= block.used)
        return std::nullopt;
    return std::pair{&block, static_cast<size_t>(offset / sizeof(Art))};
}

Art* Document::FromHandle(Handle handle) const {
    const auto found = Locate(handle);
    return found ? &found->first->art[found->second] : nullptr;
}

size_t Document::IndexOf(Handle handle) const {
    const auto found = Locate(handle);
    return found ? found->first->first + found->second : SIZE_MAX;
}

Art* Document::AtIndex(size_t index) const {
    if (index >= size_)
        return nullptr;
    // The last block whose first object is at or before index.
    const auto after = std::upper_bound(blocks_.begin(), blocks_.end(), index,
                                        [](size_t i, const Block& b) { return i < b.first; });
    const Block& block = *(after - 1);
    return &block.art[index - block.first];
}

Art* Document::NextSibling(const Art& art) const {
    const std::vector<Art*>& siblings = art.parent != nullptr ? art.parent->members : topLevel_;
    const size_t next = art.indexInParent + 1;
    return next < siblings.size() ? siblings[next] : nullptr;
}

void Document::Clear() {
    topLevel_.clear();
    blockAt_.clear();
    blocks_.clear();
    size_ = 0;
}

TransformedBoundsTable::TransformedBoundsTable(const Document& document) {
    std::vector<const Art*> unmeasured; // pre-order: every member after its group
    document.ForEach([&](Art& art) {
        if (!OwnBounds(art, true))
            unmeasured.push_back(&art);
    });
    // From the last: each group's members are measured before the group.
    for (std::size_t left = unmeasured.size(); left > 0; --left) {
        const Art* group = unmeasured[left - 1];
        Measuring measuring = StartMeasuring(*group);
        for (const Art* member : group->members) {
            if (!measuring.clipPathsOnly || member->isClipPath())
                measuring.Fold(Of(*member));
        }
        measured_[group] = measuring.any ? measuring.united : kEmptyArtRect;
    }
}

RealRect TransformedBoundsTable::Of(const Art& art) const {
    if (const std::optional<RealRect> own = OwnBounds(art, true))
        return *own;
    const auto it = measured_.find(&art);
    return it != measured_.end() ? it->second : art.TransformedBounds();
}

namespace {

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

Art* Document::FirstBelow(const Art* within,
                          const std::function<bool(Art&, size_t depth)>& found) const {
    // By hand rather than by recursion, for documents nested as deep as a scene may be. One
    // entry per list being walked: its depth is the entry's place on this stack.
    std::vector<std::pair<const std::vector<Art*>*, size_t>> open{
        {within != nullptr ? &within->members : &topLevel_, 0}};
    while (!open.empty()) {
        auto& [list, next] = open.back();
        if (next == list->size()) {
            open.pop_back();
            continue;
        }
        Art* art = (*list)[next++];
        if (found(*art, open.size())) // may not change the tree
            return art;
        if (!art->members.empty())
            open.emplace_back(&art->members, 0);
    }
    return nullptr;
}

void Document::ForEachBelow(const Art* within,
                            const std::function<void(Art&, size_t depth)>& visit) const {
    FirstBelow(within, [&](Art& art, size_t depth) {
        visit(art, depth);
        return false;
    });
}

void Document::ForEach(const std::function<void(Art&)>& visit) const {
    ForEachBelow(nullptr, [&](Art& art, size_t) { visit(art); });
}

std::vector<Art*> Document::Match(const ArtMatchSpec* specs, int count, const Art* within) const {
    std::vector<Art*> matched;
    ForEachBelow(within, [&](Art& art, size_t) {
        if (MatchesAny(art, specs, count))
            matched.push_back(&art);
    });
    return matched;
}

} // namespace simhost
