// Reading the Snugview fit off the host calls of one menu command as they are made: which objects
// the module measured and to what, the united rectangle, the centre, the visible area it fitted
// to and the zoom. The calls say it all; nothing here runs the module's arithmetic again.
#include "simhost/product/fit_reading.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "simhost/report/spill_text.h"
#include "simhost/report/trace_json.h"

namespace simhost {

namespace {

using Four = std::array<double, 4>;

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

std::optional<Four> ViewRectOf(const CallValues& values, std::string_view name) {
    const CallValue* value = Find(values, name);
    if (value == nullptr || value->kind != ValueKind::ViewRect)
        return std::nullopt;
    return value->numbers;
}

std::optional<double> NumberOf(const CallValues& values, std::string_view name) {
    const CallValue* value = Find(values, name);
    if (value == nullptr)
        return std::nullopt;
    return value->numbers[0];
}

void AppendRectOrNull(JsonWriter& out, const std::optional<RealRect>& rect) {
    if (rect)
        AppendRect(out, *rect);
    else
        out.Null();
}

void AppendFourOrNull(JsonWriter& out, const std::optional<Four>& values) {
    if (values)
        out.Numbers(values->data(), values->size());
    else
        out.Null();
}

void AppendNumberOrNull(JsonWriter& out, const std::optional<double>& value) {
    if (value)
        out.Number(*value);
    else
        out.Null();
}

void AppendTarget(JsonWriter& out, uint32_t art, uint64_t firstCall, const CallRecord& conversion,
                  uint64_t failedCall) {
    const std::optional<RealRect> measured = ArtRectOf(conversion.passed, "rect");
    out.Raw("{").Key("art");
    if (art != 0)
        out.Count(art);
    else
        out.Null();
    out.Next().Key("firstCall").Count(firstCall);
    out.Next().Key("call").Count(conversion.sequence);
    out.Next().Key("measured");
    AppendRectOrNull(out, measured);
    out.Next().Key("viewRect");
    AppendFourOrNull(out, ViewRectOf(conversion.written, "out"));
    out.Next().Key("state");
    if (failedCall != 0) {
        out.String("failed").Next().Key("failedCall").Count(failedCall).Raw("}");
        return;
    }
    out.String(!measured || IsEmpty(*measured) ? "empty" : "measured").Raw("}");
}

void AppendFittedTo(JsonWriter& out, const std::optional<RealRect>& rect, bool margin,
                    uint64_t call) {
    out.Raw(",").Line(kTraceMemberDepth + 1).Key("fittedTo").Raw("{").Key("rect");
    AppendRectOrNull(out, rect);
    out.Next().Key("margin").Bool(margin).Next().Key("call").Count(call).Raw("}");
}

// A conversion of a view rectangle to artwork: the union's, or the visible area's less the
// margin.
struct ToArtwork {
    uint64_t call = 0;
    std::optional<Four> passed;
    std::optional<RealRect> written;
};

// What the fit read off one menu command's calls.
struct CommandFit {
    size_t message = 0;
    uint64_t selectionCall = 0;
    std::vector<uint32_t> targeted; // the selection's objects (0: not in the document)
    // Each object's calls run from the call after the previous object's conversion to view
    // units through its own. A scene may target millions: each listed object is written as
    // JSON as soon as it is converted, and put aside.
    std::unique_ptr<SpillText> targets;
    size_t listed = 0;         // at most maxTargets
    size_t converted = 0;      // objects converted, listed or not
    uint64_t windowFirst = 0;  // the first call since the last conversion; 0: none yet
    uint64_t windowFailed = 0; // the first of them that failed; 0: none
    bool pastTargets = false;  // the visible area was asked for: no more objects
    uint64_t visibleCall = 0;
    std::optional<RealRect> visible;
    std::vector<ToArtwork> toArtworkAlt; // before the union
    std::optional<ToArtwork> united;
    std::optional<ToArtwork> lessMargin;
    uint64_t centerCall = 0;
    std::optional<std::array<double, 2>> center;
    uint64_t zoomReadCall = 0;
    std::optional<double> zoomRead;
    uint64_t zoomSetCall = 0;
    std::optional<double> zoomRequested;
    std::optional<double> zoomNow;
};

// One session's reading: the command in progress, and the last one that asked for the selection.
class SnugviewFitReader final : public FitReader {
public:
    SnugviewFitReader(const ArtIds& ids, size_t maxTargets, JsonPlace place)
        : ids_(ids), maxTargets_(maxTargets), place_(place) {}

    void MessageBegun(const char* selector, size_t index) override;
    void CallMade(const CallRecord& call) override;
    void MessageEnded() override;
    void Append(JsonWriter& out) const override;

private:
    void Read(CommandFit& fit, const CallRecord& call) const;
    void AppendFit(JsonWriter& out, const CommandFit& fit) const;

    const ArtIds& ids_;
    size_t maxTargets_;
    JsonPlace place_;
    bool inCommand_ = false;             // a menu command is in progress
    size_t message_ = 0;                 // its index
    std::optional<CommandFit> reading_;  // its fit, once it asked for the selection
    std::optional<CommandFit> finished_; // the last command's that did
};

void SnugviewFitReader::MessageBegun(const char* selector, size_t index) {
    // A command that ended with an exception out of PluginMain never ended: it counts for
    // nothing, as it is not among the messages.
    reading_.reset();
    inCommand_ = std::string_view(selector) == "AI Go";
    message_ = index;
}

void SnugviewFitReader::MessageEnded() {
    if (reading_)
        finished_ = std::move(reading_);
    reading_.reset();
    inCommand_ = false;
}

void SnugviewFitReader::CallMade(const CallRecord& call) {
    if (!inCommand_)
        return;
    if (reading_) {
        Read(*reading_, call);
        return;
    }
    // The command's first selection query starts the fit.
    if (call.operation != "MatchingFindArt")
        return;
    CommandFit& fit = reading_.emplace();
    fit.message = message_;
    fit.selectionCall = call.sequence;
    if (const CallValue* list = Find(call.written, "list")) {
        fit.targeted.reserve(list->handles.size());
        for (const Handle art : list->handles)
            fit.targeted.push_back(ids_.Of(art).value_or(0));
    }
    fit.targets = std::make_unique<SpillText>();
}

void SnugviewFitReader::Read(CommandFit& fit, const CallRecord& call) const {
    const std::string& operation = call.operation;
    if (!fit.pastTargets && operation != "ViewGetBounds") {
        // Each object's calls end with its conversion to view units.
        if (fit.windowFirst == 0)
            fit.windowFirst = call.sequence;
        if (fit.windowFailed == 0 && call.result != 0)
            fit.windowFailed = call.sequence;
        if (operation != "ViewMapRectToView")
            return;
        if (fit.listed < maxTargets_) {
            JsonWriter out(fit.targets->text(), place_);
            out.Raw(fit.listed++ > 0 ? "," : "").Line(kTraceMemberDepth + 2);
            AppendTarget(out, fit.converted < fit.targeted.size() ? fit.targeted[fit.converted] : 0,
                         fit.windowFirst, call, fit.windowFailed);
            fit.targets->ItemDone();
        }
        ++fit.converted;
        fit.windowFirst = 0;
        fit.windowFailed = 0;
        return;
    }
    // After the objects: the visible area, perhaps narrowed by the margin, the union, the centre
    // and the zoom, each from the first call that carried it.
    fit.pastTargets = true;
    if (operation == "ViewGetBounds" && fit.visibleCall == 0) {
        fit.visibleCall = call.sequence;
        fit.visible = ArtRectOf(call.written, "bounds");
    } else if (operation == "ViewMapRectToArtworkAlt" && !fit.united) {
        fit.toArtworkAlt.push_back(
            {call.sequence, ViewRectOf(call.passed, "rect"), ArtRectOf(call.written, "out")});
    } else if (operation == "ViewMapRectToArtwork" && !fit.united) {
        fit.united = {call.sequence, ViewRectOf(call.passed, "rect"),
                      ArtRectOf(call.written, "out")};
        // The conversion of the visible area less the margin is the one that does not carry the
        // union.
        for (const ToArtwork& alt : fit.toArtworkAlt) {
            if (alt.passed != fit.united->passed) {
                fit.lessMargin = alt;
                break;
            }
        }
        fit.toArtworkAlt.clear();
    } else if (operation == "ViewSetCenter" && fit.centerCall == 0) {
        fit.centerCall = call.sequence;
        const CallValue* point = Find(call.passed, "center");
        if (point != nullptr && point->kind == ValueKind::Point)
            fit.center = std::array<double, 2>{point->numbers[0], point->numbers[1]};
    } else if (operation == "ViewGetZoom" && fit.zoomReadCall == 0) {
        fit.zoomReadCall = call.sequence;
        fit.zoomRead = NumberOf(call.written, "zoom");
    } else if (operation == "ViewSetZoom" && fit.zoomSetCall == 0) {
        fit.zoomSetCall = call.sequence;
        fit.zoomRequested = NumberOf(call.passed, "zoom");
        fit.zoomNow = NumberOf(call.written, "now");
    }
}

void SnugviewFitReader::Append(JsonWriter& out) const {
    if (!finished_) {
        out.Null();
        return;
    }
    AppendFit(out, *finished_);
}

void SnugviewFitReader::AppendFit(JsonWriter& out, const CommandFit& fit) const {
    const int depth = kTraceMemberDepth + 1; // of the fit's members
    out.Raw("{").Line(depth).Key("message").Count(fit.message);
    out.Raw(",").Line(depth).Key("selectionCall").Count(fit.selectionCall);
    out.Raw(",").Line(depth).Key("targetCount").Count(fit.targeted.size());
    out.Raw(",").Line(depth).Key("targets").Raw("[");
    fit.targets->CopyTo(out.buffer(), [&] { out.ItemDone(); });
    if (fit.listed > 0)
        out.Line(depth);
    out.Raw("],").Line(depth).Key("targetsOmitted").Count(fit.converted - fit.listed);
    if (fit.visibleCall != 0) {
        out.Raw(",").Line(depth).Key("visible").Raw("{").Key("rect");
        AppendRectOrNull(out, fit.visible);
        out.Next().Key("call").Count(fit.visibleCall).Raw("}");
        if (fit.lessMargin)
            AppendFittedTo(out, fit.lessMargin->written, true, fit.lessMargin->call);
        else
            AppendFittedTo(out, fit.visible, false, fit.visibleCall);
    }
    if (fit.united) {
        out.Raw(",").Line(depth).Key("united").Raw("{").Key("viewRect");
        AppendFourOrNull(out, fit.united->passed);
        out.Next().Key("rect");
        AppendRectOrNull(out, fit.united->written);
        out.Next().Key("call").Count(fit.united->call).Raw("}");
    }
    if (fit.centerCall != 0) {
        out.Raw(",").Line(depth).Key("center").Raw("{").Key("point");
        if (fit.center)
            out.Numbers(fit.center->data(), fit.center->size());
        else
            out.Null();
        out.Next().Key("call").Count(fit.centerCall).Raw("}");
    }
    out.Raw(",").Line(depth).Key("zoom").Raw("{");
    if (fit.zoomReadCall != 0) {
        out.Key("read");
        AppendNumberOrNull(out, fit.zoomRead);
        out.Next().Key("readCall").Count(fit.zoomReadCall);
    }
    if (fit.zoomSetCall != 0) {
        if (fit.zoomReadCall != 0)
            out.Next();
        out.Key("requested");
        AppendNumberOrNull(out, fit.zoomRequested);
        out.Next().Key("now");
        AppendNumberOrNull(out, fit.zoomNow);
        const bool held = fit.zoomRequested && fit.zoomNow && *fit.zoomRequested != *fit.zoomNow;
        out.Next().Key("heldAtLimit").Bool(held);
        out.Next().Key("call").Count(fit.zoomSetCall);
    }
    out.Raw("}").Line(kTraceMemberDepth).Raw("}");
}

class SnugviewFit final : public FitReading {
public:
    std::unique_ptr<FitReader> Start(const ArtIds& ids, size_t maxTargets,
                                     JsonPlace place) const override {
        return std::make_unique<SnugviewFitReader>(ids, maxTargets, place);
    }
};

} // namespace

const FitReading& SnugviewFitReading() {
    static const SnugviewFit reading;
    return reading;
}

} // namespace simhost
