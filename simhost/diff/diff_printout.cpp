// Writing the comparison as text.
#include "simhost/diff/diff_printout.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace simhost::diff {

namespace {

// The outcome's names padded to one column.
constexpr size_t kOutcomeColumn = 16;

// Changes that share a group, in the order their first one comes.
struct ChangeGroup {
    std::string_view label;
    std::vector<std::string_view> changes;
};

std::vector<ChangeGroup> Grouped(const TraceDiff& diff) {
    std::vector<ChangeGroup> groups;
    std::unordered_map<std::string_view, size_t> found;
    for (const DiffSection& section : diff.sections) {
        for (size_t i = 0; i < section.changes.size(); ++i) {
            const std::string_view label = section.GroupOf(i);
            const std::string_view change = section.changes[i];
            if (label.empty()) {
                groups.push_back({change, {change}});
                continue;
            }
            const auto [at, added] = found.emplace(label, groups.size());
            if (added)
                groups.push_back({label, {}});
            groups[at->second].changes.push_back(change);
        }
    }
    return groups;
}

void PrintOutcome(const TraceDiff& diff, std::ostream& out) {
    out << "Outcome: " << OutcomeLine(diff) << "\n";
    for (const OutcomeRow& row : diff.outcome) {
        out << "  " << row.what
            << std::string(kOutcomeColumn - std::min(kOutcomeColumn - 1, row.what.size()), ' ')
            << (row.change.empty() ? row.same : row.change) << "\n";
    }
}

void PrintGroups(const TraceDiff& diff, std::ostream& out, bool everyChange) {
    const std::vector<ChangeGroup> groups = Grouped(diff);
    if (groups.empty())
        return;
    out << "Changes by kind" << (everyChange ? ":" : " (--all lists each one):") << "\n";
    for (const ChangeGroup& group : groups) {
        if (group.changes.size() == 1) {
            out << "  " << group.changes.front() << "\n";
            continue;
        }
        out << "  " << group.changes.size() << " " << group.label << "\n";
        if (!everyChange)
            continue;
        for (std::string_view change : group.changes)
            out << "    " << change << "\n";
    }
}

} // namespace

Verdict Judge(const TraceDiff& diff) {
    if (diff.ChangeCount() != 0)
        return Verdict::Differs;
    return diff.partial ? Verdict::CannotTell : Verdict::Same;
}

std::string VerdictLine(const TraceDiff& diff) {
    const size_t changes = diff.ChangeCount();
    switch (Judge(diff)) {
    case Verdict::Same:
        return "Same behaviour";
    case Verdict::Differs:
        return "Different behaviour: " + std::to_string(changes) +
               (changes == 1 ? " change" : " changes");
    case Verdict::CannotTell:
        return "Cannot tell whether the behaviour is the same: " + *diff.partial;
    }
    return {};
}

std::string OutcomeLine(const TraceDiff& diff) {
    std::string changed;
    for (const OutcomeRow& row : diff.outcome) {
        if (!row.change.empty())
            changed.append(changed.empty() ? "" : ", ").append(row.what);
    }
    return changed.empty() ? "the same" : "changed: " + changed;
}

void PrintTraceDiff(const TraceDiff& diff, std::ostream& out, const PrintoutOptions& options) {
    out << "A: " << diff.described[0] << "\n";
    out << "B: " << diff.described[1] << "\n";
    out << diff.scene << "\n";
    PrintOutcome(diff, out);
    PrintGroups(diff, out, options.everyChange);
    out << "Details:\n";
    for (const DiffSection& section : diff.sections) {
        out << section.title << ": " << section.summary << "\n";
        const size_t listed = std::min(section.changes.size(), options.maxChanges);
        for (size_t i = 0; i < listed; ++i)
            out << "  " << section.changes[i] << "\n";
        if (listed < section.changes.size())
            out << "  ... and " << section.changes.size() - listed << " more\n";
    }
    out << VerdictLine(diff) << "\n";
}

} // namespace simhost::diff
