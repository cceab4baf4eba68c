// Two lists of items lined up: which are the same, which one item changed (the same identity
// opposite each other in the alignment, another key), which moved (the same key elsewhere), and
// which were removed or added.
#pragma once

#include <cstdint>
#include <vector>

#include "simhost/diff/session_record.h"

namespace simhost::diff {

enum class RowKind : uint8_t {
    Same,
    Changed,
    Removed,   // in A only
    Added,     // in B only
    MovedAway, // in A, found elsewhere in B
    MovedHere, // in B, found elsewhere in A
};

inline constexpr int64_t kNone = -1;

struct Row {
    int64_t a; // index in A, or kNone
    int64_t b; // index in B, or kNone
    RowKind kind;
};

struct ItemAlignment {
    std::vector<Row> rows;         // every item of both, in the order a text diff lists them
    std::vector<int64_t> partnerA; // for each item of A, its counterpart in B, or kNone
    std::vector<int64_t> partnerB;
};

ItemAlignment AlignItems(const std::vector<Item>& a, const std::vector<Item>& b);

} // namespace simhost::diff
