// The HTML session report: the page's markup and script, carried in the program, with the trace
// embedded as a JSON block that the script reads.
#include "simhost/engine/simulated_host.h"
#include "simhost/report/trace_json.h"
#include "simhost/text/page_text.h"

namespace simhost::report_page {
extern const char* const kMarkup[];
extern const char* const kScript[];
} // namespace simhost::report_page

namespace simhost {

void WriteSessionReport(const SimHost& host, const SessionTraceInput& input, std::ostream& out) {
    WritePage(report_page::kMarkup, "@TRACE@",
              trace::Dump(trace::BuildSessionTrace(host, input, kReportLimits)),
              report_page::kScript, out);
}

} // namespace simhost
