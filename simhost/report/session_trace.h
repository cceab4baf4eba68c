// A whole `simhost run` session as data: the document, the views before and after, the menus,
// every message with its result, every host call with what the module passed and what the host
// wrote, what the fit measured, the violations and the balance. Written as JSON on its own
// (--trace) or inside the self-contained HTML report (--html); the README describes the format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "simhost/engine/simulated_host.h"
#include "simhost/state/view.h"

namespace simhost {

// The trace's format version: 2 moved the scene and module into "run", beside the platform, and
// gave each art list its own handle.
inline constexpr int kTraceVersion = 2;

struct TraceMenuItem {
    std::string path; // "View > Snugview"
    bool enabled;
};

// Reads what the product's command did for the trace's "fit" (declared with the trace's JSON in
// trace_json.h; the Snugview product's is product/fit_reading.h).
class FitReading;

struct SessionTraceInput {
    std::string scene;  // as named on the command line
    std::string module; // the module's file
    View before;        // the view as the scene set it, before any message
    std::vector<TraceMenuItem> menuItems;
    BalanceReport balance;
    int exitStatus = 0;
    const FitReading* fit = nullptr; // none: the trace's "fit" is null
};

// How much goes in. A report for a browser stays small by drawing at most maxObjects objects
// (the selected ones and what they hold first) and keeping the first and last maxCalls / 2 host
// calls; what is left out is counted in the data. The JSON trace keeps everything.
struct TraceLimits {
    size_t maxObjects = SIZE_MAX;
    size_t maxCalls = SIZE_MAX;
};
inline constexpr TraceLimits kReportLimits{20000, 10000};

void WriteSessionTrace(const SimHost& host, const SessionTraceInput& input,
                       const TraceLimits& limits, std::ostream& out);

// The HTML page: the page's own script and style with the trace embedded, nothing fetched.
void WriteSessionReport(const SimHost& host, const SessionTraceInput& input, std::ostream& out);

} // namespace simhost
