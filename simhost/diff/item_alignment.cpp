// Lining up items: equal keys aligned first; of what is left, an item whose key is found left
// over on the other side moved, and between two aligned items, the same identities opposite each
// other (aligned again, by identity) are one item changed.
#include "simhost/diff/item_alignment.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "simhost/diff/sequence_alignment.h"

namespace simhost::diff {

namespace {

std::vector<uint32_t> Keys(const std::vector<Item>& items, bool identities) {
    std::vector<uint32_t> keys;
    keys.reserve(items.size());
    for (const Item& item : items)
        keys.push_back(identities ? item.identity : item.key);
    return keys;
}

class Liner {
public:
    Liner(const std::vector<Item>& a, const std::vector<Item>& b) : a_(a), b_(b) {
        result_.partnerA.assign(a.size(), kNone);
        result_.partnerB.assign(b.size(), kNone);
    }

    ItemAlignment Run() {
        const std::vector<Pair> equal = AlignSequences(Keys(a_, false), Keys(b_, false));
        for (const Pair& pair : equal)
            Partner(pair.first, pair.second);
        FindMoves();
        std::vector<Pair> changed;
        uint32_t aFrom = 0;
        uint32_t bFrom = 0;
        for (size_t i = 0; i <= equal.size(); ++i) {
            const uint32_t aTo =
                i < equal.size() ? equal[i].first : static_cast<uint32_t>(a_.size());
            const uint32_t bTo =
                i < equal.size() ? equal[i].second : static_cast<uint32_t>(b_.size());
            PairChanged(aFrom, aTo, bFrom, bTo, changed);
            aFrom = aTo + 1;
            bFrom = bTo + 1;
        }
        std::vector<Pair> inOrder(equal);
        inOrder.insert(inOrder.end(), changed.begin(), changed.end());
        std::sort(inOrder.begin(), inOrder.end());
        ListRows(inOrder);
        return std::move(result_);
    }

private:
    void Partner(uint32_t a, uint32_t b) {
        result_.partnerA[a] = b;
        result_.partnerB[b] = a;
    }

    void FindMoves() {
        std::unordered_map<uint32_t, std::deque<uint32_t>> leftInB;
        for (uint32_t j = 0; j < b_.size(); ++j) {
            if (result_.partnerB[j] == kNone)
                leftInB[b_[j].key].push_back(j);
        }
        for (uint32_t i = 0; i < a_.size(); ++i) {
            if (result_.partnerA[i] != kNone)
                continue;
            const auto found = leftInB.find(a_[i].key);
            if (found == leftInB.end() || found->second.empty())
                continue;
            Partner(i, found->second.front());
            found->second.pop_front();
        }
    }

    // Between two aligned items: what is left on both sides, aligned by identity.
    void PairChanged(uint32_t aFrom, uint32_t aTo, uint32_t bFrom, uint32_t bTo,
                     std::vector<Pair>& changed) {
        std::vector<uint32_t> aLeft, bLeft, aIds, bIds;
        for (uint32_t i = aFrom; i < aTo; ++i) {
            if (result_.partnerA[i] == kNone) {
                aLeft.push_back(i);
                aIds.push_back(a_[i].identity);
            }
        }
        for (uint32_t j = bFrom; j < bTo; ++j) {
            if (result_.partnerB[j] == kNone) {
                bLeft.push_back(j);
                bIds.push_back(b_[j].identity);
            }
        }
        if (aLeft.empty() || bLeft.empty())
            return;
        for (const Pair& pair : AlignSequences(aIds, bIds, pairing_)) {
            Partner(aLeft[pair.first], bLeft[pair.second]);
            changed.emplace_back(aLeft[pair.first], bLeft[pair.second]);
        }
    }

    // Each stretch between two items that stayed opposite: what A had there, then what B has.
    void ListRows(const std::vector<Pair>& inOrder) {
        std::vector<Row>& rows = result_.rows;
        rows.reserve(std::max(a_.size(), b_.size()));
        int64_t i = 0;
        int64_t j = 0;
        for (size_t p = 0; p <= inOrder.size(); ++p) {
            const int64_t aTo =
                p < inOrder.size() ? inOrder[p].first : static_cast<int64_t>(a_.size());
            const int64_t bTo =
                p < inOrder.size() ? inOrder[p].second : static_cast<int64_t>(b_.size());
            for (; i < aTo; ++i)
                rows.push_back({i, result_.partnerA[static_cast<size_t>(i)],
                                result_.partnerA[static_cast<size_t>(i)] == kNone
                                    ? RowKind::Removed
                                    : RowKind::MovedAway});
            for (; j < bTo; ++j)
                rows.push_back({result_.partnerB[static_cast<size_t>(j)], j,
                                result_.partnerB[static_cast<size_t>(j)] == kNone
                                    ? RowKind::Added
                                    : RowKind::MovedHere});
            if (p == inOrder.size())
                break;
            const bool same = a_[static_cast<size_t>(i)].key == b_[static_cast<size_t>(j)].key;
            rows.push_back({i, j, same ? RowKind::Same : RowKind::Changed});
            ++i;
            ++j;
        }
    }

    const std::vector<Item>& a_;
    const std::vector<Item>& b_;
    AlignmentBudget pairing_; // shared by every stretch's pairing by identity
    ItemAlignment result_;
};

} // namespace

ItemAlignment AlignItems(const std::vector<Item>& a, const std::vector<Item>& b) {
    return Liner(a, b).Run();
}

} // namespace simhost::diff
