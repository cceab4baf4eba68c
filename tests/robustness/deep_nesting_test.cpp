// Measuring nested groups: the host calls follow the walk of the groups exactly (checked against
// a model of the walk on random trees), and a chain of 100,000 nested groups around a clipping
// path is measured on a thread whose whole stack is 1 MiB, the default of the host's main thread.
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "snugview/snugview_plugin.h"
#include "tests/robustness/stack_thread.h"
#include "tests/robustness/tree_host.h"

namespace robustness {
namespace {

constexpr size_t kHostMainThreadStack = size_t{1} << 20;

bool IsEmpty(const RealRect& r) {
    return r.left > r.right;
}

// The walk as the measuring defines it, written over the tree directly: the calls it must make,
// in order, and the rectangle it must answer.
class WalkModel {
public:
    explicit WalkModel(const TreeHost& host) : host_(host) {}

    RealRect Measure(int32_t group) {
        const TreeNode& node = host_.Node(group);
        Expect(Call::FindArtInArt, group);
        if (node.clipPathsInside == 0) {
            Expect(Call::TransformedBounds, group);
            Expect(Call::ReleaseList, -1);
            return node.transformed;
        }
        Expect(Call::GroupGetClipped, group);
        Expect(Call::FirstChild, group);
        RealRect accumulator{1, 0, 0, 0};
        for (int32_t member = node.firstChild; member >= 0;
             member = host_.Node(member).nextSibling) {
            const TreeNode& measured = host_.Node(member);
            if (node.clipped) {
                Expect(Call::GetAttributes, member);
                if ((measured.attributes & kArtAttrClipMask) == kArtAttrClipMask) {
                    Expect(Call::TransformedBounds, member);
                    Fold(accumulator, measured.transformed);
                }
            } else {
                Expect(Call::GetType, member);
                if (measured.type == kArtTypeGroup) {
                    Fold(accumulator, Measure(member));
                } else {
                    Expect(Call::GetBounds, member);
                    Fold(accumulator, measured.plain);
                }
            }
            Expect(Call::NextSibling, member);
        }
        Expect(Call::ReleaseList, -1);
        return accumulator;
    }

    std::vector<TraceEntry> trace;

private:
    void Expect(Call call, int32_t art) { trace.push_back({call, host_.HandleOf(art)}); }

    void Fold(RealRect& accumulator, const RealRect& measured) {
        if (IsEmpty(measured))
            return;
        if (IsEmpty(accumulator)) {
            accumulator = measured;
            return;
        }
        Expect(Call::UniteRects, -1);
        accumulator = {std::min(accumulator.left, measured.left),
                       std::max(accumulator.top, measured.top),
                       std::max(accumulator.right, measured.right),
                       std::min(accumulator.bottom, measured.bottom)};
    }

    const TreeHost& host_;
};

RealRect RandomRect(std::mt19937& random) {
    std::uniform_int_distribution<int> coordinate(-100, 100);
    const double a = coordinate(random), b = coordinate(random);
    const double c = coordinate(random), d = coordinate(random);
    return {std::min(a, b), std::max(c, d), std::max(a, b), std::min(c, d)};
}

// Groups, clipping groups, paths of the three clipping kinds (some marked as clipping paths,
// also outside clipping groups) and other art, nested a few levels deep.
void AddMembers(TreeHost& host, std::mt19937& random, int32_t parent, int depth) {
    std::uniform_int_distribution<int> members(0, 4);
    std::uniform_int_distribution<int> kind(0, 9);
    const int count = members(random);
    for (int i = 0; i < count; ++i) {
        TreeNode node;
        node.plain = RandomRect(random);
        node.transformed = RandomRect(random);
        const int chosen = kind(random);
        if (chosen <= 2 && depth < 5) {
            node.type = kArtTypeGroup;
            node.clipped = chosen == 0;
            AddMembers(host, random, host.Add(node, parent), depth + 1);
            continue;
        }
        constexpr int16_t kKinds[] = {kArtTypePath, kArtTypeCompoundPath, kArtTypeTextFrame, 6};
        node.type = kKinds[chosen % 4];
        if (chosen >= 6 && node.type != 6)
            node.attributes = kArtAttrClipMask;
        host.Add(node, parent);
    }
}

TEST(DeepNesting, HostCallsFollowTheWalkOfRandomTrees) {
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        TreeHost host;
        std::mt19937 random(seed);
        TreeNode root;
        root.type = kArtTypeGroup;
        root.clipped = seed % 5 == 0;
        root.transformed = RandomRect(random);
        const int32_t top = host.Add(root, -1);
        AddMembers(host, random, top, 0);
        host.Finish();

        WalkModel model(host);
        const RealRect expected = model.Measure(top);
        snugview::SnugviewPlugin plugin(nullptr);
        const RealRect measured = plugin.MeasureGroup(host.HandleOf(top), 0);

        ASSERT_EQ(host.trace, model.trace) << "seed " << seed;
        EXPECT_EQ(host.liveLists, 0) << "seed " << seed;
        EXPECT_EQ(measured.left, expected.left) << "seed " << seed;
        EXPECT_EQ(measured.right, expected.right) << "seed " << seed;
        if (!IsEmpty(expected)) {
            EXPECT_EQ(measured.top, expected.top) << "seed " << seed;
            EXPECT_EQ(measured.bottom, expected.bottom) << "seed " << seed;
        }
    }
}

struct ChainRun {
    int32_t levels;
    RealRect measured{};
    int64_t liveLists = -1;
    uint64_t calls = 0;
};

void MeasureChain(void* argument) {
    auto& run = *static_cast<ChainRun*>(argument);
    TreeHost host;
    host.tracing = false;
    const int32_t outer = BuildClippedChain(host, run.levels);
    snugview::SnugviewPlugin plugin(nullptr);
    run.measured = plugin.MeasureGroup(host.HandleOf(outer), 0);
    run.liveLists = host.liveLists;
    run.calls = host.calls;
}

TEST(DeepNesting, HundredThousandLevelsOnTheHostsMainThreadStack) {
    ChainRun run{100'000};
    RunWithStack(kHostMainThreadStack, MeasureChain, &run);
    // The clipping path at the bottom and one plain path per enclosing group; the art the clip
    // hides and the plain paths' transformed bounds would widen it far beyond.
    EXPECT_EQ(run.measured.left, -5);
    EXPECT_EQ(run.measured.top, 10);
    EXPECT_EQ(run.measured.right, run.levels - 1);
    EXPECT_EQ(run.measured.bottom, -10);
    EXPECT_EQ(run.liveLists, 0);
    // Per enclosing group: request, clipped?, first member, the path typed, measured and stepped
    // past, the nested group typed, united and stepped past, release; the clipping group:
    // request, clipped?, first member, two members asked for attributes and stepped past, the
    // clipping path measured, release.
    const uint64_t perGroup = 10;
    const uint64_t clippingGroup = 9;
    EXPECT_EQ(run.calls, perGroup * uint64_t(run.levels - 1) + clippingGroup);
}

} // namespace
} // namespace robustness
