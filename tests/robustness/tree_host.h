// TreeHost: an art tree served to the module in process, every host answer in constant time, so
// that documents of any depth cost only what the module itself spends on them. It installs the
// five art-reading suites into the module-wide pointers for its lifetime and writes down each
// call it receives, for comparison against the order the measuring must follow.
#pragma once

#include <cstdint>
#include <vector>

#include "host/abi_types.h"

namespace robustness {

enum class Call : uint8_t {
    FindArtInArt,
    TransformedBounds,
    GroupGetClipped,
    FirstChild,
    NextSibling,
    GetAttributes,
    GetType,
    GetBounds,
    UniteRects,
    ReleaseList,
};

struct TraceEntry {
    Call call;
    Handle art; // the art asked about; null for calls that name none

    bool operator==(const TraceEntry&) const = default;
};

struct TreeNode {
    int16_t type = kArtTypePath;
    bool clipped = false;        // a clipping group
    uint32_t attributes = 0;     // kArtAttrClipMask for a clipping path
    RealRect plain{};            // ArtGetBounds
    RealRect transformed{};      // ArtGetTransformedBounds
    int32_t parent = -1;         // index, -1 at the top
    int32_t firstChild = -1;     // index, -1 for none
    int32_t nextSibling = -1;    // index, -1 after the last member
    int32_t clipPathsInside = 0; // at any depth below, found by Finish()
};

class TreeHost {
public:
    TreeHost();  // installs the suites
    ~TreeHost(); // clears the module-wide pointers again
    TreeHost(const TreeHost&) = delete;
    TreeHost& operator=(const TreeHost&) = delete;

    // Appends a node as the last member of parent (-1: top level); returns its index.
    int32_t Add(TreeNode node, int32_t parent);
    // Counts the clipping paths below every node; call once after the last Add.
    void Finish();

    Handle HandleOf(int32_t index) const;
    const TreeNode& Node(int32_t index) const { return nodes_[static_cast<size_t>(index)]; }
    int32_t size() const { return static_cast<int32_t>(nodes_.size()); }

    // Whether the trace is kept; a deep document is measured with it off.
    bool tracing = true;
    std::vector<TraceEntry> trace;
    int64_t liveLists = 0; // art lists handed out and not yet released
    uint64_t calls = 0;

    // Used by the suite functions.
    static TreeHost& Active();
    int32_t IndexOf(Handle art) const;
    void Record(Call call, Handle art);

private:
    std::vector<TreeNode> nodes_;
    std::vector<int32_t> lastChild_;
};

// A chain of plain groups, each holding the next group and a plain path, ending in a clipping
// group whose one clipping path is all that counts of it. Returns the outermost group.
int32_t BuildClippedChain(TreeHost& host, int32_t levels);

} // namespace robustness
