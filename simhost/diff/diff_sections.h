// The sections of a comparison, each made by its own function, and what they share: whether two
// links (to calls, to messages) point at counterparts, and how a change is put in one line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "simhost/diff/trace_diff.h"

namespace simhost::diff {

// Whether a link of A and a link of B point at counterparts once the calls and the messages are
// aligned. A partial trace's calls are not aligned: links to calls are then not judged.
class Correspondence {
public:
    Correspondence(const SessionRecord& a, const SessionRecord& b, const InternedText& texts,
                   const TraceDiff& diff)
        : a_(a), b_(b), texts_(texts), diff_(diff) {}
    bool Linked(const Link& a, const Link& b) const;
    bool Calls(int64_t seqA, int64_t seqB) const;
    bool Messages(int64_t a, int64_t b) const;
    bool CallsAligned() const { return !diff_.partial; }
    // Two links that are not Linked, each named by what it points at, and what A's points at
    // lines up with in B: "#177 ViewSetRect in A, #87 ViewSetRect in B, but A's #177 lines up
    // with #89 ViewSetCenter in B".
    std::string Mismatch(const Link& a, const Link& b) const;

private:
    std::string CallNamed(const SessionRecord& record, int64_t seq) const;
    std::string MessageNamed(const SessionRecord& record, int64_t index) const;

    const SessionRecord& a_;
    const SessionRecord& b_;
    const InternedText& texts_;
    const TraceDiff& diff_;
};

// "#154", "message 5", "none".
std::string LinkText(const Link& link);

// "passed.art 'mask' (object 2) -> 'photo' (object 3)" for each value of the two lists of
// "name\x1Evalue" (a call's passed or written values, a fit target) that differs.
void ValueChanges(const char* side, std::string_view a, std::string_view b,
                  std::vector<std::string>& parts);

// "8 in A, 9 in B: 1 added, 2 changed", or "same (8)"; counts of rows by kind.
std::string RowSummary(const ItemAlignment& alignment, size_t inA, size_t inB);

// Whether the two calls of a row (aligned, or one changed into the other) were made during
// messages that are counterparts.
bool MadeInCounterpartMessages(const Row& row, const SessionRecord& a, const SessionRecord& b,
                               const Correspondence& correspondence);

// Why the calls cannot be compared: a trace lists only some of them.
std::optional<std::string> PartialCalls(const SessionRecord& a, const SessionRecord& b);

DiffSection CompareMessages(const SessionRecord& a, const SessionRecord& b,
                            const InternedText& texts, const ItemAlignment& messages);
DiffSection CompareCalls(const SessionRecord& a, const SessionRecord& b, const InternedText& texts,
                         const TraceDiff& diff);
DiffSection CompareFacts(const char* title, const std::vector<Fact>& a, const std::vector<Fact>& b,
                         const Correspondence& correspondence);
// A list of items whose keys read as text ("menu item", "violation"): added, removed, moved,
// changed, and for items alike, links that no longer point at counterparts.
void CompareItemList(const char* noun, const std::vector<Item>& a, const std::vector<Item>& b,
                     const InternedText& texts, const Correspondence& correspondence,
                     DiffSection& section);
DiffSection CompareFit(const SessionRecord& a, const SessionRecord& b, const InternedText& texts,
                       const Correspondence& correspondence);
// The scene line and the outcome rows, from the sections already compared.
void DescribeOutcome(const SessionRecord& a, const SessionRecord& b,
                     const Correspondence& correspondence, TraceDiff& diff);

DiffSection CompareBalance(const SessionRecord& a, const SessionRecord& b,
                           const InternedText& texts, const Correspondence& correspondence);

} // namespace simhost::diff
