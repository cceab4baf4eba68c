// Aligning two sequences as a text diff does: the pairs are equal elements in order in both, as
// many as a longest common subsequence has while the differences are few, and the unchanged
// elements still found when they are more than the exact search takes on.
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simhost/diff/sequence_alignment.h"

namespace {

using simhost::diff::AlignmentBudget;
using simhost::diff::AlignSequences;
using simhost::diff::Pair;
using Sequence = std::vector<uint32_t>;

// Every pair joins equal elements, in increasing order on both sides.
std::string Invalid(const Sequence& a, const Sequence& b, const std::vector<Pair>& pairs) {
    for (size_t p = 0; p < pairs.size(); ++p) {
        const auto [i, j] = pairs[p];
        if (i >= a.size() || j >= b.size() || a[i] != b[j])
            return "pair " + std::to_string(p) + " joins unequal elements";
        if (p > 0 && (i <= pairs[p - 1].first || j <= pairs[p - 1].second))
            return "pair " + std::to_string(p) + " is out of order";
    }
    return "";
}

// The length of a longest common subsequence, by the textbook table.
size_t LongestCommon(const Sequence& a, const Sequence& b) {
    std::vector<std::vector<size_t>> table(a.size() + 1, std::vector<size_t>(b.size() + 1, 0));
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j)
            table[i][j] = a[i - 1] == b[j - 1] ? table[i - 1][j - 1] + 1
                                               : std::max(table[i - 1][j], table[i][j - 1]);
    }
    return table[a.size()][b.size()];
}

Sequence Counting(uint32_t count) {
    Sequence sequence(count);
    for (uint32_t i = 0; i < count; ++i)
        sequence[i] = i;
    return sequence;
}

struct AlignCase {
    const char* name;
    Sequence a, b;
    size_t pairs;
};

void PrintTo(const AlignCase& c, std::ostream* out) {
    *out << c.name;
}

class Alignment : public testing::TestWithParam<AlignCase> {};

TEST_P(Alignment, PairsAsManyAsALongestCommonSubsequence) {
    const AlignCase& c = GetParam();
    const std::vector<Pair> pairs = AlignSequences(c.a, c.b);

    EXPECT_EQ(Invalid(c.a, c.b, pairs), "");
    EXPECT_EQ(pairs.size(), c.pairs);
}

Sequence With(Sequence sequence, size_t at, uint32_t added) {
    sequence.insert(sequence.begin() + static_cast<std::ptrdiff_t>(at), added);
    return sequence;
}

Sequence Without(Sequence sequence, size_t at) {
    sequence.erase(sequence.begin() + static_cast<std::ptrdiff_t>(at));
    return sequence;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Alignment,
    testing::Values(
        AlignCase{"Equal", {1, 2, 3}, {1, 2, 3}, 3}, AlignCase{"BothEmpty", {}, {}, 0},
        AlignCase{"OneEmpty", {1, 2}, {}, 0}, AlignCase{"NothingInCommon", {1, 2, 3}, {4, 5}, 0},
        AlignCase{"OneAddedInTheMiddle", Counting(1000), With(Counting(1000), 500, 7777), 1000},
        AlignCase{"OneRemovedInTheMiddle", Counting(1000), Without(Counting(1000), 500), 999},
        AlignCase{"TwoSwapped", {1, 2, 3, 4}, {1, 3, 2, 4}, 3},
        AlignCase{"RepeatsShorter", {7, 7, 7}, {7, 7}, 2},
        AlignCase{"ChangedAtBothEnds", {9, 1, 2, 3, 9}, {8, 1, 2, 3, 8}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Alignment, OneAddedCallShiftsNothingAfterIt) {
    const Sequence a = Counting(1000);
    const std::vector<Pair> pairs = AlignSequences(a, With(a, 500, 7777));

    ASSERT_EQ(pairs.size(), 1000u);
    EXPECT_EQ(pairs[499], Pair(499, 499));
    EXPECT_EQ(pairs[500], Pair(500, 501));
    EXPECT_EQ(pairs[999], Pair(999, 1000));
}

// Small sequences over few values repeat a lot, which is where walking the search back goes
// wrong if it goes wrong.
TEST(Alignment, MatchesTheTextbookLengthOnRandomSequences) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 300; ++round) {
        std::uniform_int_distribution<uint32_t> length(0, 40);
        std::uniform_int_distribution<uint32_t> value(0, round % 2 == 0 ? 3 : 12);
        Sequence a(length(random));
        Sequence b(length(random));
        for (uint32_t& element : a)
            element = value(random);
        for (uint32_t& element : b)
            element = value(random);
        const std::vector<Pair> pairs = AlignSequences(a, b);

        ASSERT_EQ(Invalid(a, b, pairs), "") << "round " << round;
        ASSERT_EQ(pairs.size(), LongestCommon(a, b)) << "round " << round;
    }
}

// Beyond the exact search's reach, elements that occur once on each side still line up what
// did not change.
TEST(Alignment, ManyDifferencesStillFindWhatDidNotChange) {
    const Sequence a = Counting(10000);
    Sequence b = a;
    for (size_t i = 0; i < b.size(); i += 10)
        b[i] = 100000 + static_cast<uint32_t>(i);
    for (uint64_t work : {uint64_t{0}, uint64_t{400'000'000}}) {
        AlignmentBudget budget{4, work};
        const std::vector<Pair> pairs = AlignSequences(a, b, budget);

        EXPECT_EQ(Invalid(a, b, pairs), "") << "work " << work;
        EXPECT_EQ(pairs.size(), 9000u) << "work " << work;
    }
}

} // namespace
