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

size_t PrintCallsFrom(const simhost::SimHost& host, size_t from, std::ostream& out) {
    const auto& calls = host.log().calls();
    for (size_t next = from; next < calls.size(); ++next) {
        const simhost::CallRecord& call = calls[next];
        out << "  #" << call.sequence << " "
            << (call.suite.empty() ? std::string("basic") : call.suite) << ": " << call.operation
            << "(" << call.arguments << ") -> " << simhost::FormatResult(call.result)
            << (call.injected ? " (failed on purpose)" : "") << "\n";
    }
    return calls.size();
}

} // namespace simhost
