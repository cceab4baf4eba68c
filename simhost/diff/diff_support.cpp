// What the sections share: links judged by the alignment, values cut to a readable length, the
// counts of a section's summary.
#include <array>
#include <map>

#include "simhost/diff/call_key.h"
#include "simhost/diff/diff_sections.h"
#include "simhost/diff/value_text.h"

namespace simhost::diff {

bool Correspondence::Calls(int64_t seqA, int64_t seqB) const {
    if (seqA == kNoLink || seqB == kNoLink)
        return seqA == seqB;
    if (diff_.partial)
        return true;
    const std::optional<size_t> a = a_.CallIndex(static_cast<uint64_t>(seqA));
    const std::optional<size_t> b = b_.CallIndex(static_cast<uint64_t>(seqB));
    if (!a || !b)
        return !a && !b && seqA == seqB;
    return diff_.calls.partnerA[*a] == static_cast<int64_t>(*b);
}

bool Correspondence::Messages(int64_t a, int64_t b) const {
    if (a == kNoLink || b == kNoLink)
        return a == b;
    const std::vector<int64_t>& partners = diff_.messages.partnerA;
    if (a < 0 || static_cast<size_t>(a) >= partners.size())
        return a == b;
    return partners[static_cast<size_t>(a)] == b;
}

bool Correspondence::Linked(const Link& a, const Link& b) const {
    if (a.kind != b.kind)
        return false;
    return a.kind == LinkKind::Call ? Calls(a.target, b.target) : Messages(a.target, b.target);
}

std::string Correspondence::CallNamed(const SessionRecord& record, int64_t seq) const {
    std::string text = LinkText(Link{"call", LinkKind::Call, seq});
    const std::optional<size_t> index =
        seq == kNoLink ? std::nullopt : record.CallIndex(static_cast<uint64_t>(seq));
    if (index)
        text.append(" ").append(texts_.Text(record.calls[*index].identity));
    return text;
}

std::string Correspondence::MessageNamed(const SessionRecord& record, int64_t index) const {
    std::string text = LinkText(Link{"message", LinkKind::Message, index});
    if (index >= 0 && static_cast<size_t>(index) < record.messageNames.size())
        text.append(" ").append(record.messageNames[static_cast<size_t>(index)]);
    return text;
}

std::string Correspondence::Mismatch(const Link& a, const Link& b) const {
    const bool call = a.kind == LinkKind::Call;
    auto named = [&](const SessionRecord& record, int64_t target) {
        return call ? CallNamed(record, target) : MessageNamed(record, target);
    };
    std::string text = named(a_, a.target) + " in A, " + named(b_, b.target) + " in B";
    if (a.target == kNoLink || b.target == kNoLink || a.kind != b.kind)
        return text;
    const std::string ofA = "A's " + LinkText(a);
    int64_t opposite = kNone;
    if (!call) {
        const std::vector<int64_t>& partners = diff_.messages.partnerA;
        if (static_cast<size_t>(a.target) < partners.size())
            opposite = partners[static_cast<size_t>(a.target)];
    } else if (const std::optional<size_t> index = a_.CallIndex(static_cast<uint64_t>(a.target))) {
        const int64_t partner =
            *index < diff_.calls.partnerA.size() ? diff_.calls.partnerA[*index] : kNone;
        if (partner != kNone)
            opposite = static_cast<int64_t>(b_.places[static_cast<size_t>(partner)].seq);
    }
    if (opposite == kNone)
        return text + ", but " + ofA + " has nothing opposite it in B";
    return text + ", but " + ofA + " lines up with " + named(b_, opposite) + " in B";
}

// "passed.art 'mask' (object 2) -> 'photo' (object 3)" for each value that differs.
void ValueChanges(const char* side, std::string_view a, std::string_view b,
                  std::vector<std::string>& parts) {
    const std::string prefix = *side != '\0' ? std::string(side) + "." : std::string();
    const auto valuesB = SplitValues(b);
    std::map<std::string_view, std::string_view> onlyInB(valuesB.begin(), valuesB.end());
    for (const auto& [name, value] : SplitValues(a)) {
        const auto found = onlyInB.find(name);
        if (found == onlyInB.end()) {
            parts.push_back(prefix + NamedValue(name, Shorten(value)) + " -> none");
            continue;
        }
        if (found->second != value)
            parts.push_back(prefix + NamedValue(name, Shorten(value)) + " -> " +
                            std::string(WithoutName(name, Shorten(found->second))));
        onlyInB.erase(found);
    }
    for (const auto& [name, value] : valuesB) {
        if (onlyInB.count(name) != 0)
            parts.push_back(prefix + std::string(name) + " none -> " +
                            std::string(WithoutName(name, Shorten(value))));
    }
}

std::string LinkText(const Link& link) {
    if (link.target == kNoLink)
        return "none";
    if (link.kind == LinkKind::Message)
        return "message " + std::to_string(link.target + 1);
    std::string text = "#"; // appended: GCC 12 at -O3 warns on "#" + a temporary (-Wrestrict)
    text += std::to_string(link.target);
    return text;
}

std::string RowSummary(const ItemAlignment& alignment, size_t inA, size_t inB) {
    std::array<size_t, 6> counts{};
    for (const Row& row : alignment.rows)
        ++counts[static_cast<size_t>(row.kind)];
    const std::string sizes = inA == inB
                                  ? std::to_string(inA) + " in each"
                                  : std::to_string(inA) + " in A, " + std::to_string(inB) + " in B";
    std::string parts;
    const std::array<std::pair<RowKind, const char*>, 4> named = {{{RowKind::Added, "added"},
                                                                   {RowKind::Removed, "removed"},
                                                                   {RowKind::Changed, "changed"},
                                                                   {RowKind::MovedHere, "moved"}}};
    for (const auto& [kind, name] : named) {
        const size_t count = counts[static_cast<size_t>(kind)];
        if (count != 0)
            parts.append(parts.empty() ? "" : ", ")
                .append(std::to_string(count))
                .append(" ")
                .append(name);
    }
    if (parts.empty())
        return "same (" + std::to_string(inA) + ")";
    return sizes + ": " + parts;
}

} // namespace simhost::diff
