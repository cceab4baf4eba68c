// TreeHost: the art-reading suites answered from an in-memory tree in constant time, with every
// call written down.
#include "tests/robustness/tree_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "host/suite_pointers.h"

namespace robustness {
namespace {

TreeHost* gActive = nullptr;

TreeHost& Host() {
    return TreeHost::Active();
}

const TreeNode* NodeOf(Handle art) {
    const int32_t index = Host().IndexOf(art);
    return index < 0 ? nullptr : &Host().Node(index);
}

extern "C" Result TreeGetType(Handle art, int16_t* type) {
    Host().Record(Call::GetType, art);
    *type = NodeOf(art)->type;
    return 0;
}

extern "C" Result TreeGetAttributes(Handle art, uint32_t mask, uint32_t* value) {
    Host().Record(Call::GetAttributes, art);
    *value = NodeOf(art)->attributes & mask;
    return 0;
}

extern "C" Result TreeFirstChild(Handle art, Handle* child) {
    Host().Record(Call::FirstChild, art);
    *child = Host().HandleOf(NodeOf(art)->firstChild);
    return 0;
}

extern "C" Result TreeNextSibling(Handle art, Handle* sibling) {
    Host().Record(Call::NextSibling, art);
    *sibling = Host().HandleOf(NodeOf(art)->nextSibling);
    return 0;
}

extern "C" Result TreeGetBounds(Handle art, RealRect* bounds) {
    Host().Record(Call::GetBounds, art);
    *bounds = NodeOf(art)->plain;
    return 0;
}

extern "C" Result TreeTransformedBounds(Handle art, const void* /*matrix*/, int32_t /*flags*/,
                                        RealRect* bounds) {
    Host().Record(Call::TransformedBounds, art);
    *bounds = NodeOf(art)->transformed;
    return 0;
}

// The module counts the list and never reads it, so its elements stay null: the answer costs
// the same at every depth.
extern "C" Result TreeFindArtInArt(Handle art, const ArtMatchSpec* /*specs*/, int16_t /*count*/,
                                   ArtList* list, int32_t* count) {
    Host().Record(Call::FindArtInArt, art);
    *count = NodeOf(art)->clipPathsInside;
    *list = new Handle*(new Handle[static_cast<size_t>(std::max(*count, 1))]());
    ++Host().liveLists;
    return 0;
}

extern "C" Result TreeFindArt(const ArtMatchSpec*, int16_t, ArtList*, int32_t* count) {
    *count = 0;
    return 0;
}

extern "C" Result TreeReleaseList(void* handle) {
    Host().Record(Call::ReleaseList, nullptr);
    auto* list = static_cast<Handle**>(handle);
    delete[] * list;
    delete list;
    --Host().liveLists;
    return 0;
}

extern "C" Result TreeGroupGetClipped(Handle group, int32_t* clipped) {
    Host().Record(Call::GroupGetClipped, group);
    *clipped = NodeOf(group)->clipped ? 1 : 0;
    return 0;
}

extern "C" Result TreeUniteRects(const RealRect* a, const RealRect* b, RealRect* out) {
    Host().Record(Call::UniteRects, nullptr);
    *out = RealRect{std::min(a->left, b->left), std::max(a->top, b->top),
                    std::max(a->right, b->right), std::min(a->bottom, b->bottom)};
    return 0;
}

ArtSuite MakeArtSuite() {
    ArtSuite suite{};
    suite.ArtGetType = TreeGetType;
    suite.ArtGetAttributes = TreeGetAttributes;
    suite.ArtGetFirstChild = TreeFirstChild;
    suite.ArtGetNextSibling = TreeNextSibling;
    suite.ArtGetBounds = TreeGetBounds;
    suite.ArtGetTransformedBounds = TreeTransformedBounds;
    return suite;
}

MatchingArtSuite MakeMatchingSuite() {
    MatchingArtSuite suite{};
    suite.MatchingFindArt = TreeFindArt;
    suite.MatchingFindArtInArt = TreeFindArtInArt;
    return suite;
}

const ArtSuite kArtSuite = MakeArtSuite();
const MatchingArtSuite kMatchingSuite = MakeMatchingSuite();
const MdMemorySuite kMemorySuite{{}, TreeReleaseList};
const GroupSuite kGroupSuite{TreeGroupGetClipped};
const RealMathSuite kMathSuite{{}, TreeUniteRects};

} // namespace

TreeHost::TreeHost() {
    gActive = this;
    host::gArtSuite = &kArtSuite;
    host::gMatchingArtSuite = &kMatchingSuite;
    host::gMdMemorySuite = &kMemorySuite;
    host::gGroupSuite = &kGroupSuite;
    host::gRealMathSuite = &kMathSuite;
}

TreeHost::~TreeHost() {
    host::gArtSuite = nullptr;
    host::gMatchingArtSuite = nullptr;
    host::gMdMemorySuite = nullptr;
    host::gGroupSuite = nullptr;
    host::gRealMathSuite = nullptr;
    gActive = nullptr;
}

TreeHost& TreeHost::Active() {
    return *gActive;
}

int32_t TreeHost::Add(TreeNode node, int32_t parent) {
    const auto index = static_cast<int32_t>(nodes_.size());
    node.parent = parent;
    node.firstChild = -1;
    node.nextSibling = -1;
    nodes_.push_back(node);
    lastChild_.push_back(-1);
    if (parent >= 0) {
        int32_t& last = lastChild_[static_cast<size_t>(parent)];
        if (last < 0)
            nodes_[static_cast<size_t>(parent)].firstChild = index;
        else
            nodes_[static_cast<size_t>(last)].nextSibling = index;
        last = index;
    }
    return index;
}

void TreeHost::Finish() {
    for (TreeNode& node : nodes_)
        node.clipPathsInside = 0;
    // Members always come after their group, so walking backwards sees every member first.
    for (auto index = static_cast<int32_t>(nodes_.size()) - 1; index >= 0; --index) {
        const TreeNode& node = nodes_[static_cast<size_t>(index)];
        if (node.parent < 0)
            continue;
        const int32_t own = (node.attributes & kArtAttrClipMask) != 0 ? 1 : 0;
        nodes_[static_cast<size_t>(node.parent)].clipPathsInside += node.clipPathsInside + own;
    }
}

// Handles are multiples of 16 counted from the node's index, not addresses, so that a handle
// survives any growth of the node store; the module only passes them back.
Handle TreeHost::HandleOf(int32_t index) const {
    if (index < 0)
        return nullptr;
    return reinterpret_cast<Handle>((static_cast<uintptr_t>(index) + 1) * 16);
}

int32_t TreeHost::IndexOf(Handle art) const {
    const auto value = reinterpret_cast<uintptr_t>(art);
    const auto index = static_cast<int64_t>(value / 16) - 1;
    if (art == nullptr || value % 16 != 0 || index >= static_cast<int64_t>(nodes_.size())) {
        std::fprintf(stderr, "tree host: unknown art handle %p\n", art);
        std::abort();
    }
    return static_cast<int32_t>(index);
}

void TreeHost::Record(Call call, Handle art) {
    ++calls;
    if (tracing)
        trace.push_back({call, art});
}

int32_t BuildClippedChain(TreeHost& host, int32_t levels) {
    TreeNode group;
    group.type = kArtTypeGroup;
    int32_t outer = -1;
    int32_t parent = -1;
    for (int32_t level = 0; level + 1 < levels; ++level) {
        const int32_t current = host.Add(group, parent);
        if (outer < 0)
            outer = current;
        TreeNode path;
        path.plain = RealRect{double(level), 1, double(level) + 1, 0};
        path.transformed = RealRect{-1e9, 1e9, 1e9, -1e9}; // the wrong query for a plain member
        host.Add(path, current);
        parent = current;
    }
    TreeNode clipGroup = group;
    clipGroup.clipped = true;
    const int32_t clip = host.Add(clipGroup, parent);
    if (outer < 0)
        outer = clip;
    TreeNode clipPath;
    clipPath.attributes = kArtAttrClipMask;
    clipPath.transformed = RealRect{-5, 10, 5, -10};
    clipPath.plain = RealRect{-1e9, 1e9, 1e9, -1e9};
    host.Add(clipPath, clip);
    TreeNode hidden;
    hidden.plain = hidden.transformed = RealRect{-1e6, 1e6, 1e6, -1e6};
    host.Add(hidden, clip);
    host.Finish();
    return outer;
}

} // namespace robustness
