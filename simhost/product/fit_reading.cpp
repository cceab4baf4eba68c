// Reading the fit off the host calls of one menu message: which objects the module measured and
// to what, the united rectangle, the centre, the visible area it fitted to and the zoom. The
// calls say it all; nothing here runs the module's arithmetic again.
#include "simhost/product/fit_reading.h"

#include <algorithm>
#include <string_view>

#include "simhost/report/trace_json.h"

namespace simhost {

namespace {

using Calls = std::vector<CallRecord>;

const CallValue* Find(const CallValues& values, std::string_view name) {
    for (const CallValue& value : values) {
        if (name == value.name)
            return &value;
    }
    return nullptr;
}

std::optional<RealRect> ArtRectOf(const CallValues& values, std::string_view name) {
    const CallValue* value = Find(values, name);
    if (value == nullptr || value->kind != ValueKind::ArtRect)
        return std::nullopt;
    return RealRect{value->numbers[0], value->numbers[1], value->numbers[2], value->numbers[3]};
}

Json ViewRectJson(const CallValues& values, std::string_view name) {
    const CallValue* value = Find(values, name);
    if (value == nullptr || value->kind != ValueKind::ViewRect)
        return nullptr;
    return Json::array(
        {value->numbers[0], value->numbers[1], value->numbers[2], value->numbers[3]});
}

Json RectOrNull(const std::optional<RealRect>& rect) {
    return rect ? RectJson(*rect) : Json(nullptr);
}

// The calls of the message that begins at firstCall and ends before the next message.
std::pair<size_t, size_t> MessageCalls(const CallLog& log, size_t message) {
    const auto& messages = log.messages();
    const uint64_t first = messages[message].firstCall;
    const uint64_t end =
        message + 1 < messages.size() ? messages[message + 1].firstCall : UINT64_MAX;
    const Calls& calls = log.calls();
    auto bySequence = [](const CallRecord& call, uint64_t sequence) {
        return call.sequence < sequence;
    };
    const auto begin = std::lower_bound(calls.begin(), calls.end(), first, bySequence);
    const auto stop = std::lower_bound(begin, calls.end(), end, bySequence);
    return {static_cast<size_t>(begin - calls.begin()), static_cast<size_t>(stop - calls.begin())};
}

// One targeted object: the calls from just after the previous object's conversion to view units
// through its own.
Json Target(const Calls& calls, size_t from, size_t conversion, Handle art, const ArtIds& ids) {
    const CallRecord& converted = calls[conversion];
    const std::optional<RealRect> measured = ArtRectOf(converted.passed, "rect");
    Json target{{"art", nullptr},
                {"firstCall", calls[from].sequence},
                {"call", converted.sequence},
                {"measured", RectOrNull(measured)},
                {"viewRect", ViewRectJson(converted.written, "out")}};
    if (const auto id = ids.Of(art))
        target["art"] = *id;
    for (size_t i = from; i <= conversion; ++i) {
        if (calls[i].result != 0) {
            target["state"] = "failed";
            target["failedCall"] = calls[i].sequence;
            return target;
        }
    }
    target["state"] = !measured || IsEmpty(*measured) ? "empty" : "measured";
    return target;
}

Json ReadFit(const CallLog& log, const ArtIds& ids, size_t maxTargets) {
    const Calls& calls = log.calls();
    const auto& messages = log.messages();
    std::optional<size_t> message;
    size_t selection = 0;
    for (size_t m = 0; m < messages.size(); ++m) {
        if (messages[m].selector != "AI Go")
            continue;
        const auto [begin, end] = MessageCalls(log, m);
        for (size_t i = begin; i < end; ++i) {
            if (calls[i].operation == "MatchingFindArt") {
                message = m;
                selection = i;
                break;
            }
        }
    }
    if (!message)
        return nullptr;
    const size_t end = MessageCalls(log, *message).second;

    const CallValue* list = Find(calls[selection].written, "list");
    const std::vector<Handle> targeted = list != nullptr ? list->handles : std::vector<Handle>();
    Json fit{{"message", *message}, {"selectionCall", calls[selection].sequence}};
    Json targets = Json::array();
    size_t next = 0; // objects converted so far
    size_t from = selection + 1;
    size_t i = selection + 1;
    for (; i < end && calls[i].operation != "ViewGetBounds"; ++i) {
        if (calls[i].operation != "ViewMapRectToView")
            continue;
        if (next < maxTargets)
            targets.push_back(
                Target(calls, from, i, next < targeted.size() ? targeted[next] : nullptr, ids));
        ++next;
        from = i + 1;
    }
    fit["targetCount"] = targeted.size();
    fit["targets"] = targets;
    fit["targetsOmitted"] = next - targets.size();

    // After the objects: the visible area, perhaps narrowed by the margin, the union, the centre
    // and the zoom, each from the call that carried it.
    std::optional<size_t> bounds, toView, united, center, zoomRead, zoomSet;
    std::vector<size_t> toArtworkAlt;
    for (; i < end; ++i) {
        const std::string& operation = calls[i].operation;
        if (operation == "ViewGetBounds" && !bounds)
            bounds = i;
        else if (operation == "ViewMapRectToViewAlt" && !toView)
            toView = i;
        else if (operation == "ViewMapRectToArtworkAlt")
            toArtworkAlt.push_back(i);
        else if (operation == "ViewMapRectToArtwork" && !united)
            united = i;
        else if (operation == "ViewSetCenter" && !center)
            center = i;
        else if (operation == "ViewGetZoom" && !zoomRead)
            zoomRead = i;
        else if (operation == "ViewSetZoom" && !zoomSet)
            zoomSet = i;
    }
    if (bounds) {
        const std::optional<RealRect> visible = ArtRectOf(calls[*bounds].written, "bounds");
        fit["visible"] = {{"rect", RectOrNull(visible)}, {"call", calls[*bounds].sequence}};
        fit["fittedTo"] = {
            {"rect", RectOrNull(visible)}, {"margin", false}, {"call", calls[*bounds].sequence}};
    }
    if (united) {
        const CallRecord& call = calls[*united];
        const Json unitedView = ViewRectJson(call.passed, "rect");
        fit["united"] = {{"viewRect", unitedView},
                         {"rect", RectOrNull(ArtRectOf(call.written, "out"))},
                         {"call", call.sequence}};
        // The conversion of the visible area less the margin is the one that does not carry the
        // union.
        for (size_t alt : toArtworkAlt) {
            if (alt < *united && ViewRectJson(calls[alt].passed, "rect") != unitedView) {
                fit["fittedTo"] = {{"rect", RectOrNull(ArtRectOf(calls[alt].written, "out"))},
                                   {"margin", true},
                                   {"call", calls[alt].sequence}};
                break;
            }
        }
    }
    if (center) {
        const CallValue* point = Find(calls[*center].passed, "center");
        fit["center"] = {{"point", point != nullptr && point->kind == ValueKind::Point
                                       ? Json::array({point->numbers[0], point->numbers[1]})
                                       : Json(nullptr)},
                         {"call", calls[*center].sequence}};
    }
    Json zoom = Json::object();
    if (zoomRead) {
        const CallValue* read = Find(calls[*zoomRead].written, "zoom");
        zoom["read"] = read != nullptr ? Json(read->numbers[0]) : Json(nullptr);
        zoom["readCall"] = calls[*zoomRead].sequence;
    }
    if (zoomSet) {
        const CallValue* requested = Find(calls[*zoomSet].passed, "zoom");
        const CallValue* now = Find(calls[*zoomSet].written, "now");
        zoom["requested"] = requested != nullptr ? Json(requested->numbers[0]) : Json(nullptr);
        zoom["now"] = now != nullptr ? Json(now->numbers[0]) : Json(nullptr);
        zoom["heldAtLimit"] =
            requested != nullptr && now != nullptr && requested->numbers[0] != now->numbers[0];
        zoom["call"] = calls[*zoomSet].sequence;
    }
    fit["zoom"] = zoom;
    return fit;
}

class SnugviewFit final : public FitReading {
public:
    Json Read(const CallLog& log, const ArtIds& ids, size_t maxTargets) const override {
        return ReadFit(log, ids, maxTargets);
    }
};

} // namespace

const FitReading& SnugviewFitReading() {
    static const SnugviewFit reading;
    return reading;
}

} // namespace simhost
