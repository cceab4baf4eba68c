// Shrinking a failing case: items are dropped one at a time, each drop kept when the case still
// fails, until a whole pass drops nothing. What is left is 1-minimal: dropping any one of its
// items loses the failure. A pure function of the items and the test, so that it can be tried
// on any test at all.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace simhost {

template <class Item> struct Shrunk {
    std::vector<Item> items;
    size_t trials = 0;    // how many times the test ran
    bool minimal = false; // false: the trial budget ran out first
};

// items must fail stillFails; the answer fails it too. At most maxTrials trials are run.
template <class Item>
Shrunk<Item> DropWhileStillFailing(std::vector<Item> items,
                                   const std::function<bool(const std::vector<Item>&)>& stillFails,
                                   size_t maxTrials) {
    Shrunk<Item> shrunk{std::move(items)};
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (size_t i = 0; i < shrunk.items.size();) {
            if (shrunk.trials == maxTrials)
                return shrunk;
            std::vector<Item> candidate = shrunk.items;
            candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(i));
            ++shrunk.trials;
            if (stillFails(candidate)) {
                shrunk.items = std::move(candidate);
                dropped = true;
            } else {
                ++i;
            }
        }
    }
    shrunk.minimal = true;
    return shrunk;
}

} // namespace simhost
