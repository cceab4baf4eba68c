// The document the module looks at: a tree of art objects, each with a name, its own bounds,
// attribute bits and members. The host's art handles are the addresses of these objects.
//
// Bounds: ArtGetBounds answers an object's plain bounds; ArtGetTransformedBounds its
// transformed bounds, which default to the plain ones. A group without bounds of its own
// answers the union of its members' (a clipping group: of its direct clipping paths, or of all
// members when it has none); an empty group answers left 1, right 0, top 0, bottom 0.
//
// Scale: documents of millions of objects and groups nested 100,000 deep are walked without
// recursion, a next sibling is found in constant time (each object knows its place among its
// siblings), and the objects live in large blocks rather than one allocation each, which is
// also how a handle is recognised without a set of every address.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/abi_types.h"

namespace simhost {

// Kinds the simulated host knows beyond those of abi_types.h (any int16_t is allowed).
inline constexpr int16_t kArtTypePlaced = 5;
inline constexpr int16_t kArtTypeRaster = 6;

struct Art {
    std::string name;
    std::optional<RealRect> bounds;            // plain bounds; groups may leave it unset
    std::optional<RealRect> transformedBounds; // unset: same as the plain bounds
    Art* parent = nullptr;
    std::vector<Art*> members;
    size_t indexInParent = 0; // among parent->members, or the top level
    uint32_t attributes = 0;  // kArtAttrTargeted, kArtAttrClipMask, ...
    int16_t type = kArtTypePath;
    bool clipped = false; // a group that clips (GroupGetClipped)

    Handle handle() const { return const_cast<Art*>(this); }
    bool isGroup() const { return type == kArtTypeGroup; }
    bool isTargeted() const { return (attributes & kArtAttrTargeted) != 0; }
    bool isClipPath() const { return (attributes & kArtAttrClipMask) != 0; }

    RealRect PlainBounds() const;
    RealRect TransformedBounds() const;
};

class Document {
public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    // Moving keeps every object where it is, so handles stay valid.
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    // Adds art as the last member of parent (null: top level). The returned reference stays
    // valid as long as the document.
    Art& Add(int16_t type, std::string name, std::optional<RealRect> bounds, Art* parent = nullptr);
    Art& AddPath(std::string name, RealRect bounds, Art* parent = nullptr);
    Art& AddCompoundPath(std::string name, RealRect bounds, Art* parent = nullptr);
    Art& AddTextFrame(std::string name, RealRect bounds, Art* parent = nullptr);
    Art& AddGroup(std::string name, Art* parent = nullptr);
    // A group with the clipped flag; its clipping paths are members with kArtAttrClipMask.
    Art& AddClipGroup(std::string name, Art* parent = nullptr);
    // A path (or other kind) marked as a clipping path, added to a clipping group.
    Art& AddClipPath(std::string name, RealRect bounds, Art& clipGroup,
                     int16_t type = kArtTypePath);

    // The selection is the set of art with the targeted attribute.
    void Select(Art& art, bool targeted = true);
    void ClearSelection();
    std::vector<Art*> Selection() const; // pre-order
    size_t CountSelected() const;

    Art* Find(const std::string& name) const; // first in pre-order, or null
    Art* FromHandle(Handle handle) const;     // null when the host never handed it out
    // The object's place in the order the objects were added, from 0; SIZE_MAX when the host
    // never handed the handle out. A table beside the document (a number per object) is a
    // vector indexed by it rather than a map of addresses.
    size_t IndexOf(Handle handle) const;
    // The object at that place in the order of adding (IndexOf's inverse), or null.
    Art* AtIndex(size_t index) const;
    const std::vector<Art*>& topLevel() const { return topLevel_; }
    // The member after art in its parent (or at top level), or null; constant time.
    Art* NextSibling(const Art& art) const;
    size_t size() const { return size_; }
    void Clear();

    // Whole document (within == null) or the descendants of within at any depth (not within
    // itself), pre-order, matching any of the specs: type -1 matches every type, and
    // (attributes & mask) == value.
    std::vector<Art*> Match(const ArtMatchSpec* specs, int count,
                            const Art* within = nullptr) const;
    void ForEach(const std::function<void(Art&)>& visit) const; // pre-order
    // Pre-order over the members of within at any depth (within == null: the whole document),
    // with each object's depth (1 for a member of within, or for top-level art).
    void ForEachBelow(const Art* within,
                      const std::function<void(Art&, size_t depth)>& visit) const;

private:
    // Pre-order over the members of within at any depth, as ForEachBelow walks, up to the first
    // object for which found answers true; that object, or null.
    Art* FirstBelow(const Art* within, const std::function<bool(Art&, size_t depth)>& found) const;

    struct Block {
        std::unique_ptr<Art[]> art;
        size_t capacity = 0;
        size_t used = 0;
        size_t first = 0; // the index (IndexOf) of its first object
    };
    // The block that holds the object and the object's place in it.
    std::optional<std::pair<const Block*, size_t>> Locate(Handle handle) const;
    std::vector<Block> blocks_;
    std::map<uintptr_t, size_t> blockAt_; // first address of a block -> its index
    std::vector<Art*> topLevel_;
    size_t size_ = 0;
};

// Every object's transformed bounds, measured bottom-up in one pass: for drawing a whole
// document, where asking each group on its own would walk its members again for every group
// around it. Valid while the document is not changed.
class TransformedBoundsTable {
public:
    explicit TransformedBoundsTable(const Document& document);
    RealRect Of(const Art& art) const;

private:
    std::unordered_map<const Art*, RealRect> measured_; // art without bounds of its own
};

// The union of two artwork rectangles (top is the larger value).
RealRect UniteRects(const RealRect& a, const RealRect& b);
// Whether an artwork rectangle holds nothing: a side past its opposite one, or not a number.
constexpr bool IsEmpty(const RealRect& rect) {
    return !(rect.left <= rect.right) || !(rect.bottom <= rect.top);
}
inline constexpr RealRect kEmptyArtRect{1.0, 0.0, 0.0, 0.0};

} // namespace simhost
