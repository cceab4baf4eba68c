// Text quoted as a JSON string, for documents put together piece by piece (the comparison's page)
// and for showing a value so that no two read alike.
#pragma once

#include <string>
#include <string_view>

namespace simhost {

// The text in quotes, escaped as the JSON writer escapes it; bytes that are not UTF-8 become
// U+FFFD, so that a module's garbled text still gives valid JSON.
std::string JsonString(std::string_view text);

} // namespace simhost
