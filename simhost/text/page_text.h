// A self-contained HTML page carried in the program: its markup and script are embedded at build
// time as pieces (null-terminated arrays of text, from cmake/EmbedText.cmake), and a page written
// anywhere needs nothing beside it.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace simhost {

// JSON inside an HTML script element, where "</script" would end the element and "<!--" would
// change how it is read: every "<" written as \u003c, which JSON allows wherever a "<" can be,
// inside strings.
std::string JsonForScriptElement(const std::string& json);

// The page cut where its data goes: the markup before the data mark, then the markup after it
// with the script in place of "@SCRIPT@". A page whose data is written a piece at a time writes
// the one, the data (by JsonForScriptElement), then the other.
struct PageAround {
    std::string before;
    std::string after;
};
PageAround CutPage(const char* const* markup, std::string_view dataMark, const char* const* script);

// Writes the markup with the JSON data in place of dataMark (inside a script element, so with
// every "<" written as \u003c) and the script in place of "@SCRIPT@", which comes after it.
void WritePage(const char* const* markup, std::string_view dataMark, const std::string& json,
               const char* const* script, std::ostream& out);

} // namespace simhost
