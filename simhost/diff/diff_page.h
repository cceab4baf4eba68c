// The comparison as one self-contained HTML page: the two sessions' host calls side by side,
// lined up as the text lines them up, differing calls and the values that differ marked, every
// section's changes above them. Its script and markup (diff_page.js, diff_page.html) are carried
// in the program; nothing is fetched.
#pragma once

#include <ostream>

#include "simhost/diff/session_record.h"
#include "simhost/diff/trace_diff.h"
#include "simhost/text/interned_text.h"

namespace simhost::diff {

// Rows of calls the page lists at most: every changed call with a few alike around it, runs of
// calls alike folded into one row; past the limit the page says how many changes it left out.
inline constexpr size_t kPageRows = 10000;

void WriteDiffPage(const TraceDiff& diff, const SessionRecord& a, const SessionRecord& b,
                   const InternedText& texts, std::ostream& out);

} // namespace simhost::diff
