// Readable forms of menus, views and the call log.
#include "simhost/report/session_printout.h"

#include <cstdio>

namespace simhost_tool {

std::string FormatNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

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
    return "centre (" + FormatNumber(view.center.h) + ", " + FormatNumber(view.center.v) +
           "), zoom " + FormatNumber(view.zoom) + ", visible area x " + FormatNumber(visible.left) +
           " .. " + FormatNumber(visible.right) + ", y " + FormatNumber(visible.bottom) + " .. " +
           FormatNumber(visible.top);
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

} // namespace simhost_tool
