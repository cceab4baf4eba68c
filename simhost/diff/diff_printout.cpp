// Writing the comparison as text.
#include "simhost/diff/diff_printout.h"

namespace simhost::diff {

Verdict Judge(const TraceDiff& diff) {
    if (diff.ChangeCount() != 0)
        return Verdict::Differs;
    return diff.partial ? Verdict::CannotTell : Verdict::Same;
}

void PrintTraceDiff(const TraceDiff& diff, std::ostream& out, size_t maxChanges) {
    out << "A: " << diff.described[0] << "\n";
    out << "B: " << diff.described[1] << "\n";
    for (const DiffSection& section : diff.sections) {
        out << section.title << ": " << section.summary << "\n";
        const size_t listed = std::min(section.changes.size(), maxChanges);
        for (size_t i = 0; i < listed; ++i)
            out << "  " << section.changes[i] << "\n";
        if (listed < section.changes.size())
            out << "  ... and " << section.changes.size() - listed << " more\n";
    }
    const size_t changes = diff.ChangeCount();
    switch (Judge(diff)) {
    case Verdict::Same:
        out << "Same behaviour\n";
        break;
    case Verdict::Differs:
        out << "Different behaviour: " << changes << (changes == 1 ? " change" : " changes")
            << "\n";
        break;
    case Verdict::CannotTell:
        out << "Cannot tell whether the behaviour is the same: " << *diff.partial << "\n";
        break;
    }
}

} // namespace simhost::diff
