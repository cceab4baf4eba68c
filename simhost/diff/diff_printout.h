// The comparison as text: which trace is which, then a summary line per section with each change
// under it on a line of its own, then the verdict. A section lists at most maxChanges changes and
// counts the rest, so that two sessions of 10^5 calls that differ everywhere still read.
#pragma once

#include <cstddef>
#include <ostream>

#include "simhost/diff/trace_diff.h"

namespace simhost::diff {

inline constexpr size_t kListedChanges = 50;

enum class Verdict { Same, Differs, CannotTell };

// Differs when any section changed; otherwise CannotTell when the calls could not be compared.
Verdict Judge(const TraceDiff& diff);

void PrintTraceDiff(const TraceDiff& diff, std::ostream& out, size_t maxChanges = kListedChanges);

} // namespace simhost::diff
