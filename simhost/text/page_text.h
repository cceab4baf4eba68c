// A self-contained HTML page carried in the program: its markup and script are embedded at build
// time as pieces (null-terminated arrays of text, from cmake/EmbedText.cmake), and a page written
// anywhere needs nothing beside it.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace simhost {

// Writes the markup with the JSON data in place of dataMark (inside a script element, so with
// every "<" written as \u003c) and the script in place of "@SCRIPT@", which comes after it.
void WritePage(const char* const* markup, std::string_view dataMark, const std::string& json,
               const char* const* script, std::ostream& out);

} // namespace simhost
