// The shrinker of failing sequences, on tests that need no module: what it answers still fails,
// keeps the order of what it was given, and loses the failure when any one item is dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "simhost/sequences/sequence_shrink.h"

namespace {

using Items = std::vector<int>;
using FailureTest = std::function<bool(const Items&)>;

bool Has(const Items& items, int value) {
    return std::find(items.begin(), items.end(), value) != items.end();
}

bool IsSubsequence(const Items& part, const Items& whole) {
    auto at = whole.begin();
    for (int item : part) {
        at = std::find(at, whole.end(), item);
        if (at == whole.end())
            return false;
        ++at;
    }
    return true;
}

struct ShrinkCase {
    const char* label;
    Items items;
    FailureTest fails;
    Items expected;
};

TEST(SequenceShrink, ReachesAOneMinimalSequenceThatStillFails) {
    const std::vector<ShrinkCase> cases = {
        {"one culprit", {4, 8, 15, 16, 23, 42}, [](const Items& s) { return Has(s, 15); }, {15}},
        {"two culprits apart",
         {1, 7, 2, 3, 9, 3, 5},
         [](const Items& s) { return Has(s, 7) && Has(s, 5); },
         {7, 5}},
        // 3 before 9: order matters, as in a message sequence.
        {"an order",
         {9, 1, 3, 2, 9, 4},
         [](const Items& s) {
             const auto three = std::find(s.begin(), s.end(), 3);
             return three != s.end() && std::find(three, s.end(), 9) != s.end();
         },
         {3, 9}},
        // Fails while at least three items are even: any three will do.
        {"a count",
         {2, 1, 4, 6, 3, 8, 10},
         [](const Items& s) {
             return std::count_if(s.begin(), s.end(), [](int v) { return v % 2 == 0; }) >= 3;
         },
         {6, 8, 10}},
    };
    for (const ShrinkCase& c : cases) {
        const simhost::Shrunk<int> shrunk =
            simhost::DropWhileStillFailing<int>(c.items, c.fails, 10000);

        EXPECT_TRUE(shrunk.minimal) << c.label;
        EXPECT_EQ(shrunk.items, c.expected) << c.label;
        EXPECT_TRUE(c.fails(shrunk.items)) << c.label;
        EXPECT_TRUE(IsSubsequence(shrunk.items, c.items)) << c.label;
        for (size_t i = 0; i < shrunk.items.size(); ++i) {
            Items dropped = shrunk.items;
            dropped.erase(dropped.begin() + static_cast<long>(i));
            EXPECT_FALSE(c.fails(dropped)) << c.label << ": item " << i << " could still go";
        }
    }
}

TEST(SequenceShrink, StopsAtItsTrialBudgetAndSaysItIsNotMinimal) {
    const FailureTest fails = [](const Items& s) { return Has(s, 42); };

    const simhost::Shrunk<int> shrunk =
        simhost::DropWhileStillFailing<int>({1, 2, 3, 4, 42, 5}, fails, 2);

    EXPECT_FALSE(shrunk.minimal);
    EXPECT_EQ(shrunk.trials, 2u);
    EXPECT_EQ(shrunk.items, (Items{3, 4, 42, 5}));
}

} // namespace
