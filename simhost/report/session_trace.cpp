// The session trace as one JSON document.
#include "simhost/engine/simulated_host.h"
#include "simhost/report/trace_json.h"

namespace simhost {

namespace {

// What tells two runs of one module apart by their nature rather than by what the module did is
// kept together under "run", so that a reader comparing sessions can set it aside in one piece.
#ifdef _WIN32
constexpr const char* kPlatform = "windows";
#else
constexpr const char* kPlatform = "linux";
#endif

Json ViewJson(const View& view) {
    return Json{{"center", Json::array({view.center.h, view.center.v})},
                {"zoom", view.zoom},
                {"visible", RectJson(view.VisibleBounds())}};
}

// The first half and the last half of the calls when there are more than the limit: the
// start-up and the end of the fit are what a reader looks for.
Json CallsJson(const CallLog& log, const ArtIds& ids, const TraceLimits& limits, Json& omitted) {
    const std::vector<CallRecord>& calls = log.calls();
    const size_t head = calls.size() > limits.maxCalls ? limits.maxCalls / 2 : calls.size();
    const size_t tail = calls.size() > limits.maxCalls ? limits.maxCalls - head : 0;
    Json json = Json::array();
    for (size_t i = 0; i < calls.size(); ++i) {
        if (i == head && i + tail < calls.size()) {
            omitted = {{"count", calls.size() - head - tail},
                       {"from", calls[i].sequence},
                       {"to", calls[calls.size() - tail - 1].sequence}};
            i = calls.size() - tail - 1;
            continue;
        }
        json.push_back(CallJson(calls[i], ids, limits.maxObjects));
    }
    return json;
}

Json MessagesJson(const CallLog& log) {
    Json messages = Json::array();
    for (const MessageRecord& message : log.messages())
        messages.push_back({{"caller", message.caller},
                            {"selector", message.selector},
                            {"result", message.result},
                            {"firstCall", message.firstCall}});
    return messages;
}

// Messages shown and pages opened, each with the call that showed or opened it.
Json Linked(const CallLog& log, const char* operation, const std::vector<std::string>& texts) {
    std::vector<uint64_t> sequences;
    for (const CallRecord& call : log.calls()) {
        if (call.operation == operation && call.result == 0)
            sequences.push_back(call.sequence);
    }
    Json linked = Json::array();
    for (size_t i = 0; i < texts.size(); ++i)
        linked.push_back({{"text", texts[i]},
                          {"call", i < sequences.size() ? Json(sequences[i]) : Json(nullptr)}});
    return linked;
}

} // namespace

Json BuildSessionTrace(const SimHost& host, const SessionTraceInput& input,
                       const TraceLimits& limits) {
    const CallLog& log = host.log();
    const ArtIds ids(host.document());
    Json menus = Json::array();
    for (const TraceMenuItem& item : input.menuItems)
        menus.push_back({{"path", item.path}, {"enabled", item.enabled}});
    Json violations = Json::array();
    for (size_t i = 0; i < log.violations().size(); ++i) {
        const uint64_t call = log.violationCalls()[i];
        violations.push_back(
            {{"text", log.violations()[i]}, {"call", call != 0 ? Json(call) : Json(nullptr)}});
    }
    const BalanceReport& balance = input.balance;
    Json omittedCalls = nullptr;
    Json calls = CallsJson(log, ids, limits, omittedCalls);

    return Json{
        {"format", "simhost-session-trace"},
        {"version", kTraceVersion},
        {"run", {{"scene", input.scene}, {"module", input.module}, {"platform", kPlatform}}},
        {"window", Json::array({host.view().width, host.view().height})},
        {"zoomLimits", Json::array({host.view().minZoom, host.view().maxZoom})},
        {"before", ViewJson(input.before)},
        {"after", ViewJson(host.view())},
        {"document", DocumentJson(ids, limits.maxObjects)},
        {"menus", menus},
        {"messages", MessagesJson(log)},
        {"callCount", log.totalCalls()},
        {"calls", calls},
        {"callsOmitted", omittedCalls},
        {"fit",
         input.fit != nullptr ? input.fit->Read(log, ids, limits.maxObjects) : Json(nullptr)},
        {"shown", Linked(log, "UserShowMessage", host.messageBox().shown)},
        {"pagesOpened", Linked(log, "UrlOpenPage", host.url().pagesOpened)},
        {"violations", violations},
        {"balance", {{"ok", balance.ok}, {"problems", balance.problems}}},
        {"exitStatus", input.exitStatus},
    };
}

// Whatever bytes a module passes end up as text here: invalid UTF-8 is replaced, never thrown.
std::string Dump(const Json& json) {
    return JsonText(json);
}

void WriteSessionTrace(const SimHost& host, const SessionTraceInput& input,
                       const TraceLimits& limits, std::ostream& out) {
    out << Dump(BuildSessionTrace(host, input, limits)) << "\n";
}

} // namespace simhost
