// The page's markup cut at its two marks, the data and the script put in their places.
#include "simhost/text/page_text.h"

namespace simhost {

namespace {

std::string Join(const char* const* pieces) {
    std::string text;
    for (; *pieces != nullptr; ++pieces)
        text += *pieces;
    return text;
}

} // namespace

PageAround CutPage(const char* const* markup, std::string_view dataMark,
                   const char* const* script) {
    const std::string page = Join(markup);
    const std::string_view scriptMark = "@SCRIPT@";
    const size_t data = page.find(dataMark);
    const size_t scriptAt = page.find(scriptMark, data);
    PageAround around;
    around.before = page.substr(0, data);
    around.after = page.substr(data + dataMark.size(), scriptAt - data - dataMark.size());
    around.after += Join(script);
    around.after += std::string_view(page).substr(scriptAt + scriptMark.size());
    return around;
}

void WritePage(const char* const* markup, std::string_view dataMark, const std::string& scriptData,
               const char* const* script, std::ostream& out) {
    const PageAround around = CutPage(markup, dataMark, script);
    out << around.before << scriptData << around.after;
}

} // namespace simhost
