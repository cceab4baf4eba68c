// The HTML session report: the page's markup and script, carried in the program, with the trace
// embedded as a JSON block that the script reads.
#include <string>
#include <string_view>

#include "simhost/engine/simulated_host.h"
#include "simhost/report/trace_json.h"
#include "simhost/text/json_text.h"

namespace simhost::report_page {
extern const char* const kMarkup[];
extern const char* const kScript[];
} // namespace simhost::report_page

namespace simhost {

namespace {

std::string Join(const char* const* pieces) {
    std::string text;
    for (; *pieces != nullptr; ++pieces)
        text += *pieces;
    return text;
}

} // namespace

void WriteSessionReport(const SimHost& host, const SessionTraceInput& input, std::ostream& out) {
    const std::string markup = Join(report_page::kMarkup);
    const std::string_view traceMark = "@TRACE@";
    const std::string_view scriptMark = "@SCRIPT@";
    const size_t trace = markup.find(traceMark);
    const size_t script = markup.find(scriptMark, trace);
    out << std::string_view(markup).substr(0, trace);
    out << JsonForScriptElement(trace::Dump(trace::BuildSessionTrace(host, input, kReportLimits)));
    out << std::string_view(markup).substr(trace + traceMark.size(),
                                           script - trace - traceMark.size());
    out << Join(report_page::kScript);
    out << std::string_view(markup).substr(script + scriptMark.size());
}

} // namespace simhost
