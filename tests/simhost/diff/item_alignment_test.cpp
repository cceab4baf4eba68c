// Two lists of items lined up as `simhost diff` lists them: the same, one item changed (same
// identity, another key), moved (the same key elsewhere), removed and added, each row once and in
// the order a text diff reads; and a section's summary counted from those rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "simhost/diff/diff_sections.h"
#include "simhost/diff/item_alignment.h"

namespace simhost_self {
namespace {

using simhost::diff::Item;
using simhost::diff::RowKind;

// An item per letter pair: the key, then the identity ("a1": key 'a', identity '1').
std::vector<Item> Items(const std::string& pairs) {
    std::vector<Item> items;
    for (size_t i = 0; i + 1 < pairs.size(); i += 3)
        items.push_back({static_cast<uint32_t>(pairs[i]), static_cast<uint32_t>(pairs[i + 1]), {}});
    return items;
}

char KindLetter(RowKind kind) {
    switch (kind) {
    case RowKind::Same:
        return '=';
    case RowKind::Changed:
        return '~';
    case RowKind::Removed:
        return '-';
    case RowKind::Added:
        return '+';
    case RowKind::MovedAway:
        return '<';
    case RowKind::MovedHere:
        return '>';
    }
    return '?';
}

// Each row as "kind aIndex bIndex" (. for none), space-separated.
std::string RowsText(const simhost::diff::ItemAlignment& alignment) {
    std::string text;
    auto index = [](int64_t i) {
        return i == simhost::diff::kNone ? std::string(".") : std::to_string(i);
    };
    for (const simhost::diff::Row& row : alignment.rows)
        text += (text.empty() ? "" : " ") + std::string(1, KindLetter(row.kind)) + index(row.a) +
                index(row.b);
    return text;
}

struct AlignCase {
    const char* name;
    const char* a;
    const char* b;
    const char* rows;
    const char* summary; // RowSummary of the rows

    friend void PrintTo(const AlignCase& c, std::ostream* out) { *out << c.name; }
};

const AlignCase kCases[] = {
    {"Same", "a1 b2", "a1 b2", "=00 =11", "same (2)"},
    {"Empty", "", "", "", "same (0)"},
    {"Added", "a1 c3", "a1 b2 c3", "=00 +.1 =12", "2 in A, 3 in B: 1 added"},
    {"Removed", "a1 b2 c3", "a1 c3", "=00 -1. =21", "3 in A, 2 in B: 1 removed"},
    {"AddedAtTheEnd", "a1", "a1 b2", "=00 +.1", "1 in A, 2 in B: 1 added"},
    // The same identity opposite itself with another key: one item changed, not two.
    {"Changed", "a1 b2 c3", "a1 x2 c3", "=00 ~11 =22", "3 in each: 1 changed"},
    // Another identity opposite: a removal and an addition.
    {"Replaced", "a1 b2 c3", "a1 x9 c3", "=00 -1. +.1 =22", "3 in each: 1 added, 1 removed"},
    {"Moved", "a1 b2 c3", "b2 c3 a1", "<02 =10 =21 >02", "3 in each: 1 moved"},
    {"AllKinds", "a1 b2 c3 d4 f6", "d4 a1 x2 c3 e5", ">30 =01 ~12 =23 <30 -4. +.4",
     "5 in each: 1 added, 1 removed, 1 changed, 1 moved"},
};

class ItemAlignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(ItemAlignment, ListsEveryItemOnceInTheOrderADiffReads) {
    const AlignCase& c = GetParam();
    const std::vector<Item> a = Items(c.a);
    const std::vector<Item> b = Items(c.b);

    const simhost::diff::ItemAlignment alignment = simhost::diff::AlignItems(a, b);

    EXPECT_EQ(RowsText(alignment), c.rows);
    EXPECT_EQ(simhost::diff::RowSummary(alignment, a.size(), b.size()), c.summary);
    ASSERT_EQ(alignment.partnerA.size(), a.size());
    ASSERT_EQ(alignment.partnerB.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        const int64_t partner = alignment.partnerA[i];
        if (partner != simhost::diff::kNone) {
            EXPECT_EQ(alignment.partnerB[static_cast<size_t>(partner)], static_cast<int64_t>(i));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, ItemAlignment, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<AlignCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(DiffLinks, ReadAsTheirTargets) {
    using simhost::diff::LinkKind;
    EXPECT_EQ(simhost::diff::LinkText({"call", LinkKind::Call, 154}), "#154");
    EXPECT_EQ(simhost::diff::LinkText({"message", LinkKind::Message, 4}), "message 5");
    EXPECT_EQ(simhost::diff::LinkText({"call", LinkKind::Call, simhost::diff::kNoLink}), "none");
}

// Each value that differs, named once, its side before it; a value on one side only reads none on
// the other.
TEST(DiffValueChanges, NameEachValueThatDiffers) {
    const std::string a = "art\x1E"
                          "art 'mask'\x1F"
                          "count\x1E"
                          "3\x1F"
                          "gone\x1E"
                          "1";
    const std::string b = "art\x1E"
                          "art 'photo'\x1F"
                          "count\x1E"
                          "3\x1F"
                          "new\x1E"
                          "2";
    std::vector<std::string> parts;

    simhost::diff::ValueChanges("passed", a, b, parts);
    // A call that passed nothing before: every value it passes now is new.
    simhost::diff::ValueChanges("written", "",
                                "count\x1E"
                                "3",
                                parts);
    simhost::diff::ValueChanges("",
                                "x\x1E"
                                "1",
                                "x\x1E"
                                "2",
                                parts);

    EXPECT_EQ(parts, (std::vector<std::string>{"passed.art 'mask' -> 'photo'",
                                               "passed.gone 1 -> none", "passed.new none -> 2",
                                               "written.count none -> 3", "x 1 -> 2"}));
}

} // namespace
} // namespace simhost_self
