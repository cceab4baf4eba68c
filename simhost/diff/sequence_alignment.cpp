// The alignment: equal ends taken off, Myers' search where the differences are few, unique
// elements as anchors where they are many. Stretches wait on a list rather than on the stack, so
// that no input nests the work deeper than memory allows.
#include "simhost/diff/sequence_alignment.h"

#include <algorithm>
#include <unordered_map>

namespace simhost::diff {

namespace {

struct Stretch {
    uint32_t aLo, aHi, bLo, bHi;
};

class Aligner {
public:
    Aligner(std::span<const uint32_t> a, std::span<const uint32_t> b, AlignmentBudget& budget)
        : a_(a), b_(b), budget_(budget) {}

    std::vector<Pair> Run() {
        std::vector<Stretch> pending{
            {0, static_cast<uint32_t>(a_.size()), 0, static_cast<uint32_t>(b_.size())}};
        while (!pending.empty()) {
            Stretch stretch = pending.back();
            pending.pop_back();
            TrimEqualEnds(stretch);
            if (stretch.aLo == stretch.aHi || stretch.bLo == stretch.bHi)
                continue;
            if (budget_.work > 0 && Exact(stretch))
                continue;
            uint32_t a = stretch.aLo;
            uint32_t b = stretch.bLo;
            for (const Pair& anchor : Anchors(stretch)) {
                pending.push_back({a, anchor.first, b, anchor.second});
                pairs_.push_back(anchor);
                a = anchor.first + 1;
                b = anchor.second + 1;
            }
            if (a != stretch.aLo)
                pending.push_back({a, stretch.aHi, b, stretch.bHi});
        }
        std::sort(pairs_.begin(), pairs_.end());
        return std::move(pairs_);
    }

private:
    void TrimEqualEnds(Stretch& s) {
        while (s.aLo < s.aHi && s.bLo < s.bHi && a_[s.aLo] == b_[s.bLo])
            pairs_.emplace_back(s.aLo++, s.bLo++);
        while (s.aLo < s.aHi && s.bLo < s.bHi && a_[s.aHi - 1] == b_[s.bHi - 1])
            pairs_.emplace_back(--s.aHi, --s.bHi);
    }

    // Myers' greedy search for the fewest differences, keeping the furthest point of each
    // diagonal after each number of differences so that the path can be walked back.
    bool Exact(const Stretch& s) {
        const int64_t n = s.aHi - s.aLo;
        const int64_t m = s.bHi - s.bLo;
        const int64_t most = std::min<int64_t>(n + m, budget_.maxDifferences);
        const int64_t offset = most + 1;
        std::vector<int64_t> furthest(static_cast<size_t>(2 * most + 3), 0);
        std::vector<std::vector<int64_t>> history;
        for (int64_t d = 0; d <= most; ++d) {
            for (int64_t k = -d; k <= d; k += 2) {
                const bool down =
                    k == -d || (k != d && furthest[static_cast<size_t>(offset + k - 1)] <
                                              furthest[static_cast<size_t>(offset + k + 1)]);
                int64_t x = down ? furthest[static_cast<size_t>(offset + k + 1)]
                                 : furthest[static_cast<size_t>(offset + k - 1)] + 1;
                int64_t y = x - k;
                const int64_t from = x;
                while (x < n && y < m && a_[s.aLo + x] == b_[s.bLo + y]) {
                    ++x;
                    ++y;
                }
                Spend(1 + static_cast<uint64_t>(x - from));
                furthest[static_cast<size_t>(offset + k)] = x;
                if (x >= n && y >= m) {
                    WalkBack(s, history, d);
                    return true;
                }
            }
            history.emplace_back(furthest.begin() + offset - d, furthest.begin() + offset + d + 1);
            if (budget_.work == 0)
                return false;
        }
        return false;
    }

    void WalkBack(const Stretch& s, const std::vector<std::vector<int64_t>>& history, int64_t d) {
        int64_t x = s.aHi - s.aLo;
        int64_t y = s.bHi - s.bLo;
        auto diagonal = [&](int64_t toX, int64_t toY) {
            while (x > toX && y > toY) {
                --x;
                --y;
                pairs_.emplace_back(static_cast<uint32_t>(s.aLo + x),
                                    static_cast<uint32_t>(s.bLo + y));
            }
        };
        for (; d > 0; --d) {
            const std::vector<int64_t>& before = history[static_cast<size_t>(d - 1)];
            auto at = [&](int64_t k) { return before[static_cast<size_t>(k + d - 1)]; };
            const int64_t k = x - y;
            const bool down = k == -d || (k != d && at(k - 1) < at(k + 1));
            const int64_t previous = down ? k + 1 : k - 1;
            const int64_t previousX = at(previous);
            const int64_t startX = down ? previousX : previousX + 1;
            diagonal(startX, startX - k);
            x = previousX;
            y = previousX - previous;
        }
        diagonal(0, 0);
    }

    // Elements that occur once in each side of the stretch, paired, and of those the longest
    // run in order in both (patience sorting).
    std::vector<Pair> Anchors(const Stretch& s) const {
        struct Seen {
            uint32_t inA = 0, inB = 0, atB = 0;
        };
        std::unordered_map<uint32_t, Seen> seen;
        seen.reserve(s.aHi - s.aLo);
        for (uint32_t i = s.aLo; i < s.aHi; ++i)
            ++seen[a_[i]].inA;
        for (uint32_t j = s.bLo; j < s.bHi; ++j) {
            const auto found = seen.find(b_[j]);
            if (found == seen.end())
                continue;
            ++found->second.inB;
            found->second.atB = j;
        }
        std::vector<Pair> candidates;
        for (uint32_t i = s.aLo; i < s.aHi; ++i) {
            const Seen& one = seen[a_[i]];
            if (one.inA == 1 && one.inB == 1)
                candidates.emplace_back(i, one.atB);
        }
        return LongestIncreasing(candidates);
    }

    static std::vector<Pair> LongestIncreasing(const std::vector<Pair>& candidates) {
        std::vector<size_t> tails;                       // candidate ending each length
        std::vector<size_t> previous(candidates.size()); // the one before it in its run
        for (size_t c = 0; c < candidates.size(); ++c) {
            const auto place = std::lower_bound(
                tails.begin(), tails.end(), candidates[c].second,
                [&](size_t tail, uint32_t b) { return candidates[tail].second < b; });
            previous[c] = place == tails.begin() ? SIZE_MAX : *(place - 1);
            if (place == tails.end())
                tails.push_back(c);
            else
                *place = c;
        }
        std::vector<Pair> run;
        for (size_t c = tails.empty() ? SIZE_MAX : tails.back(); c != SIZE_MAX; c = previous[c])
            run.push_back(candidates[c]);
        std::reverse(run.begin(), run.end());
        return run;
    }

    void Spend(uint64_t work) { budget_.work -= std::min(work, budget_.work); }

    std::span<const uint32_t> a_, b_;
    AlignmentBudget& budget_;
    std::vector<Pair> pairs_;
};

} // namespace

std::vector<Pair> AlignSequences(std::span<const uint32_t> a, std::span<const uint32_t> b,
                                 AlignmentBudget& budget) {
    return Aligner(a, b, budget).Run();
}

std::vector<Pair> AlignSequences(std::span<const uint32_t> a, std::span<const uint32_t> b) {
    AlignmentBudget budget;
    return AlignSequences(a, b, budget);
}

} // namespace simhost::diff
