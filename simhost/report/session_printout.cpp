// Readable forms of menus, views and the call log.
#include "simhost/report/session_printout.h"

#include "simhost/text/number_text.h"

namespace simhost {

using simhost::ShortestDecimal;

std::string MenuPath(const simhost::MenuItem& item) {
    const simhost::MenuGroup* group = item.group;
    if (group == nullptr)
        return item.label;
    const std::string where =
        group->parentItem != nullptr ? MenuPath(*group->parentItem) : group->name;
    return where + " > " + item.label;
}

std::string DescribeView(const simhost::View& view) {
    const RealRect visible = view.VisibleBounds();
    return "centre (" + ShortestDecimal(view.center.h) + ", " + ShortestDecimal(view.center.v) +
           "), zoom " + ShortestDecimal(view.zoom) + ", visible area x " +
           ShortestDecimal(visible.left) + " .. " + ShortestDecimal(visible.right) + ", y " +
           ShortestDecimal(visible.bottom) + " .. " + ShortestDecimal(visible.top);
}

void PrintCallLog(const simhost::SimHost& host, std::ostream& out) {
    const simhost::CallLog& log = host.log();
    const auto& messages = log.messages();
    const auto& calls = log.calls();
    size_t next = 0;
    auto printCallsBefore = [&](uint64_t sequence) {
        for (; next < calls.size() && calls[next].sequence < sequence; ++next) {
            const simhost::CallRecord& call = calls[next];
            out << "    #" << call.sequence << " "
                << (call.suite.empty() ? std::string("basic") : call.suite) << ": "
                << call.operation << "(" << call.arguments << ") -> "
                << simhost::FormatResult(call.result) << (call.injected ? " (injected)" : "")
                << "\n";
        }
    };
    out << "Host calls:\n";
    for (size_t i = 0; i < messages.size(); ++i) {
        printCallsBefore(messages[i].firstCall);
        out << "  " << messages[i].caller << " / " << messages[i].selector << " -> "
            << simhost::FormatResult(messages[i].result) << "\n";
        const uint64_t end = i + 1 < messages.size() ? messages[i + 1].firstCall : UINT64_MAX;
        printCallsBefore(end);
    }
    printCallsBefore(UINT64_MAX);
}

} // namespace simhost
