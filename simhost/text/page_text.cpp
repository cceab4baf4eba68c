// The page's markup cut at its two marks, the data and the script put in their places.
#include "simhost/text/page_text.h"

namespace simhost {

namespace {

// JSON inside an HTML script element, where "</script" would end the element and "<!--" would
// change how it is read: every "<" written as \u003c, which JSON allows wherever a "<" can be,
// inside strings.
std::string JsonForScriptElement(const std::string& json) {
    std::string safe;
    safe.reserve(json.size());
    for (char c : json) {
        if (c == '<')
            safe += "\\u003c";
        else
            safe += c;
    }
    return safe;
}

std::string Join(const char* const* pieces) {
    std::string text;
    for (; *pieces != nullptr; ++pieces)
        text += *pieces;
    return text;
}

} // namespace

void WritePage(const char* const* markup, std::string_view dataMark, const std::string& json,
               const char* const* script, std::ostream& out) {
    const std::string page = Join(markup);
    const std::string_view scriptMark = "@SCRIPT@";
    const size_t data = page.find(dataMark);
    const size_t scriptAt = page.find(scriptMark, data);
    out << std::string_view(page).substr(0, data);
    out << JsonForScriptElement(json);
    out << std::string_view(page).substr(data + dataMark.size(), scriptAt - data - dataMark.size());
    out << Join(script);
    out << std::string_view(page).substr(scriptAt + scriptMark.size());
}

} // namespace simhost
