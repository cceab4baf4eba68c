// A self-contained HTML page carried in the program: its markup and script are embedded at build
// time as pieces (null-terminated arrays of text, from cmake/EmbedText.cmake), and a page written
// anywhere needs nothing beside it.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace simhost {

// The page cut where its data goes: the markup before the data mark, then the markup after it
// with the script in place of "@SCRIPT@". A page whose data is written a piece at a time writes
// the one, the data (made safe for a script element, as simhost/json/ writes it), then the other.
struct PageAround {
    std::string before;
    std::string after;
};
PageAround CutPage(const char* const* markup, std::string_view dataMark, const char* const* script);

// Writes the markup with the data in place of dataMark and the script in place of "@SCRIPT@",
// which comes after it. The data goes inside a script element as it is: the caller has made it
// safe there (JsonForScriptElement), since only the writer of the data knows its language.
void WritePage(const char* const* markup, std::string_view dataMark, const std::string& scriptData,
               const char* const* script, std::ostream& out);

} // namespace simhost
