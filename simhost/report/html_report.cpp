// The HTML session report: the page's markup and script, carried in the program, with the trace
// embedded as a JSON block that the script reads.
#include "simhost/engine/simulated_host.h"
#include "simhost/report/trace_json.h"
#include "simhost/text/page_text.h"

namespace simhost {

// The page's markup and script, generated from page.html and page.js (cmake/EmbedPage.cmake).
extern const char* const kReportPageMarkup[];
extern const char* const kReportPageScript[];

void WriteSessionReport(const SimHost& host, const SessionTraceInput& input, std::ostream& out) {
    WritePage(kReportPageMarkup, "@TRACE@", Dump(BuildSessionTrace(host, input, kReportLimits)),
              kReportPageScript, out);
}

} // namespace simhost
