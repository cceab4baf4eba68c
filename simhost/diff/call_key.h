// A host call (and a message) as one text: what the alignment compares, and what a change line
// takes apart again to name the field that changed. The separators are control characters,
// which no value text holds: every text in them is escaped or made printable first.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace simhost::diff {

inline constexpr char kFieldSeparator = '\x1D';
inline constexpr char kValueSeparator = '\x1F';
inline constexpr char kNameSeparator = '\x1E';

struct CallFields {
    std::string suite, op;
    std::string passed, written; // "name\x1Evalue" joined by \x1F
    std::string result;
    bool injected = false;
};

std::string CallKey(const CallFields& fields);
CallFields ReadCallKey(std::string_view key);

// Each "name\x1Evalue" of passed or written, as (name, value).
std::vector<std::pair<std::string_view, std::string_view>> SplitValues(std::string_view values);
// "name value, name value".
std::string ValuesLine(std::string_view values);

// "AI Menu / AI Go\x1D0": the message and its result.
std::string MessageKey(const std::string& name, const std::string& result);
std::string_view MessageResult(std::string_view key);

// A call as one line: ArtGetBounds(art 'mask' (object 2)) -> bounds [100, 300, 400, 100]
// and, when it failed, "= result".
std::string CallLine(const CallFields& fields);

} // namespace simhost::diff
