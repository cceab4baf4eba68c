// The HTML session report: the page's markup and script, carried in the program, with the trace
// embedded as a JSON block that the script reads.
#include "simhost/report/trace_json.h"

namespace simhost {

// The page's markup and script, generated from page.html and page.js (cmake/EmbedPage.cmake).
extern const char* const kReportPageMarkup[];
extern const char* const kReportPageScript[];

PageAround ReportPage() {
    return CutPage(kReportPageMarkup, "@TRACE@", kReportPageScript);
}

} // namespace simhost
