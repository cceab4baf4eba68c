// A whole `simhost run` session as data: the document, the views before and after, the menus,
// every message with its result, every host call with what the module passed and what the host
// wrote, what the fit measured, the violations and the balance. Written as JSON on its own
// (--trace) or inside the self-contained HTML report (--html); the README describes the format.
//
// The trace is written as the session goes, each host call as it is made, so that neither the
// calls nor the document need be held until the end, and so that a session that ends early (a
// crash, an abort, the module ending the process) leaves a trace of what happened up to then,
// marked as such.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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

// What the run knows of its session beyond the host, filled in as the session goes: a trace cut
// short holds it as far as it got.
struct SessionTraceInput {
    std::string scene;  // as named on the command line
    std::string module; // the module's file
    View before;        // the view before the module's first message that matters
    std::vector<TraceMenuItem> menuItems;
    BalanceReport balance;           // judged at the end
    int exitStatus = 0;              // known at the end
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

// The session trace written as the session goes: after each host call (the first calls of
// every message one by one, later ones in blocks), as each message begins and as it ends the
// file holds a whole trace, of a session that ended early, with every call so far; Finish
// writes its true end.
class SessionTraceWriter {
public:
    enum class Form {
        Trace,  // the JSON trace, whole
        Report, // the HTML page, the trace inside it within kReportLimits
    };
    // input: read as the session goes and at the end; it must outlive the writer.
    SessionTraceWriter(SimHost& host, const SessionTraceInput& input, Form form);
    ~SessionTraceWriter();
    SessionTraceWriter(const SessionTraceWriter&) = delete;
    SessionTraceWriter& operator=(const SessionTraceWriter&) = delete;

    // Creates the file and writes what is known before the first message (the run, the window,
    // the document); from then on every call, message and violation of the host's goes in.
    // False when the file cannot be written.
    bool Open(const std::string& path);
    // The end of the session: the file then holds the whole trace. False when anything could
    // not be written.
    bool Finish();

private:
    class Writing;
    std::unique_ptr<Writing> writing_;
};

} // namespace simhost
