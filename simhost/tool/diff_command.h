// simhost diff: what a change did to the module's behaviour, from two session traces.
#pragma once

#include <ostream>
#include <string>

namespace simhost_tool {

struct DiffOptions {
    std::string a, b; // the traces, as `simhost run --trace` wrote them
    std::string html; // the side-by-side page to write; "" for none
    bool all = false; // every change of every group listed under it
};

// Exit status: 0 the same behaviour, 1 different behaviour, 2 a file that is not a session trace
// of a version this program reads (or cannot be read), a page that cannot be written, or a
// partial trace with nothing else changed, as then no one can tell. A page that cannot be written
// is said first, with the system's reason; the comparison is printed all the same, its verdict
// last.
int DiffTraces(const DiffOptions& options, std::ostream& out, std::ostream& err);

} // namespace simhost_tool
