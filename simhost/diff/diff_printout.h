// The comparison as text, the answer first: which scene and module each trace is of and whether
// the scenes differ; the outcome a user saw, row by row; the changes grouped by kind, message and
// operation with their counts (a hundred start-up calls removed read as one line); then each
// section's summary with its changes under it, a line each. A section lists at most maxChanges
// changes and counts the rest, so that two sessions of 10^5 calls that differ everywhere still
// read. The verdict is the last line.
#pragma once

#include <cstddef>
#include <ostream>

#include "simhost/diff/trace_diff.h"

namespace simhost::diff {

inline constexpr size_t kListedChanges = 50;

enum class Verdict { Same, Differs, CannotTell };

// Differs when any section changed; otherwise CannotTell when the calls could not be compared.
Verdict Judge(const TraceDiff& diff);
// "Same behaviour", "Different behaviour: 3 changes", "Cannot tell whether ...".
std::string VerdictLine(const TraceDiff& diff);
// "the same" or "changed: final view, fit".
std::string OutcomeLine(const TraceDiff& diff);

struct PrintoutOptions {
    size_t maxChanges = kListedChanges;
    bool everyChange = false; // every group's changes listed under it (simhost diff --all)
};

void PrintTraceDiff(const TraceDiff& diff, std::ostream& out, const PrintoutOptions& options = {});

} // namespace simhost::diff
