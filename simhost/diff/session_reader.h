// Reading a session trace file (`simhost run --trace`) for comparison: the file is checked to be
// JSON, a session trace and of a version this program knows, then read into a SessionRecord and
// let go, so that two large traces are never both held as JSON at once.
#pragma once

#include <optional>
#include <string>

#include "simhost/diff/session_record.h"
#include "simhost/text/interned_text.h"

namespace simhost::diff {

inline constexpr const char* kTraceFormat = "simhost-session-trace";
inline constexpr int64_t kKnownTraceVersion = 2;

struct SessionReadResult {
    std::optional<SessionRecord> record;
    std::string error; // when there is none: "not JSON: line 1, column 7: expected a value, ..."
};

// Texts the two traces share are interned in texts, so that their items compare by number.
SessionReadResult ReadSessionTrace(const std::string& path, InternedText& texts);
// The same, from the file's contents.
SessionReadResult ReadSessionTraceText(std::string text, InternedText& texts);

} // namespace simhost::diff
