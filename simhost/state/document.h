// The document the module looks at: a tree of art objects, each with a name, its own bounds,
// attribute bits and members. The host's art handles are the addresses of these objects.
//
// Bounds: ArtGetBounds answers an object's plain bounds; ArtGetTransformedBounds its
// transformed bounds, which default to the plain ones. A group without bounds of its own
// answers the union of its members' (a clipping group: of its direct clipping paths, or of all
// members when it has none); an empty group answers left 1, right 0, top 0, bottom 0.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/abi_types.h"

namespace simhost {

// Kinds the simulated host knows beyond those of abi_types.h (any int16_t is allowed).
inline constexpr int16_t kArtTypePlaced = 5;
inline constexpr int16_t kArtTypeRaster = 6;

struct Art {
    std::string name;
    int16_t type = kArtTypePath;
    std::optional<RealRect> bounds;            // plain bounds; groups may leave it unset
    std::optional<RealRect> transformedBounds; // unset: same as the plain bounds
    uint32_t attributes = 0;                   // kArtAttrTargeted, kArtAttrClipMask, ...
    bool clipped = false;                      // a group that clips (GroupGetClipped)
    Art* parent = nullptr;
    std::vector<Art*> members;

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

    Art* Find(const std::string& name) const; // first in pre-order, or null
    Art* FromHandle(Handle handle) const;     // null when the host never handed it out
    const std::vector<Art*>& topLevel() const { return topLevel_; }
    size_t size() const { return objects_.size(); }
    void Clear();

    // Whole document (within == null) or the descendants of within at any depth (not within
    // itself), pre-order, matching any of the specs: type -1 matches every type, and
    // (attributes & mask) == value.
    std::vector<Art*> Match(const ArtMatchSpec* specs, int count,
                            const Art* within = nullptr) const;
    void ForEach(const std::function<void(Art&)>& visit) const; // pre-order

private:
    std::vector<std::unique_ptr<Art>> objects_;
    std::unordered_set<const Art*> known_;
    std::vector<Art*> topLevel_;
};

// The union of two artwork rectangles (top is the larger value).
RealRect UniteRects(const RealRect& a, const RealRect& b);
inline constexpr RealRect kEmptyArtRect{1.0, 0.0, 0.0, 0.0};

} // namespace simhost
