// Aligning two sequences as a text diff aligns lines: the pairs of equal elements, in order in
// both, that leave the fewest elements unpaired, so that one element added shows as one, not as
// every later one moved.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace simhost::diff {

using Pair = std::pair<uint32_t, uint32_t>; // (index in a, index in b)

struct AlignmentBudget {
    // The most differences the exact search (Myers' O(ND) algorithm) looks for in one stretch,
    // and the work left to it, spent by every alignment that shares this budget. Beyond them,
    // elements that occur once in both stretches anchor the alignment, as patience diff does, and
    // the stretches between anchors are aligned in turn; a stretch with no anchor and no exact
    // answer within the budget is left unpaired. So any sequences are aligned in bounded time
    // and memory.
    uint32_t maxDifferences = 2000;
    uint64_t work = 400'000'000;
};

// The pairs, in increasing order of both indices.
std::vector<Pair> AlignSequences(std::span<const uint32_t> a, std::span<const uint32_t> b,
                                 AlignmentBudget& budget);
std::vector<Pair> AlignSequences(std::span<const uint32_t> a, std::span<const uint32_t> b);

} // namespace simhost::diff
