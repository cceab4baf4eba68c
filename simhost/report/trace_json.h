// The pieces of the session trace, each written as JSON text as soon as it is known: the
// document before any message, every host call as it is made, the fit as its calls go by.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "simhost/engine/call_log.h"
#include "simhost/json/json_writer.h"
#include "simhost/report/session_trace.h"
#include "simhost/state/document.h"
#include "simhost/text/page_text.h"

namespace simhost {

// Every object of the document numbered in pre-order from 1; 0 stands for none.
// The trace is laid out as it is read in review: each of its members starts a line of its own
// (JsonWriter::Line) at this depth, and those that are laid out further (the document, the fit,
// the balance) put their members one deeper and the items of their lists one deeper again.
inline constexpr int kTraceMemberDepth = 1;

class ArtIds {
public:
    explicit ArtIds(const Document& document);
    std::optional<uint32_t> Of(Handle handle) const;
    const std::vector<const Art*>& inOrder() const { return inOrder_; }

private:
    const Document& document_;
    std::vector<const Art*> inOrder_;
    std::vector<uint32_t> ids_; // by the document's own index of each object
};

// The session report's page around the place of its trace.
PageAround ReportPage();

// Artwork rectangles as [left, top, right, bottom].
void AppendRect(JsonWriter& out, const RealRect& rect);

// {"objectCount", "objectsOmitted", "objects": [[id, parent, kind, name, bounds, flags], ...]}, a
// member a line and an object a line.
void AppendDocument(JsonWriter& out, const ArtIds& ids, size_t maxObjects);

// {"seq", "suite", "op", "passed", "written", "result", "injected"?}: each argument and output a
// number, a string, null or a tagged object ({"rect": [...]}, ...); art lists name at most
// maxList of their objects.
void AppendCall(JsonWriter& out, const CallRecord& call, const ArtIds& ids, size_t maxList);

// Reads what the product's command measured off one session's host calls as they are made, for
// the trace's "fit" (FitReading makes one).
class FitReader {
public:
    virtual ~FitReader() = default;
    // index: the message's place among the messages recorded. A message that ends with an
    // exception out of PluginMain never ends: the next one begins instead.
    virtual void MessageBegun(const char* selector, size_t index) = 0;
    virtual void CallMade(const CallRecord& call) = 0;
    virtual void MessageEnded() = 0;
    // The fit read so far; null when the command never ran.
    virtual void Append(JsonWriter& out) const = 0;
};

// What the product's command measured, read off the host calls for the trace's "fit" by the
// product's own room (product/fit_reading.h), which alone knows which calls make up its command.
class FitReading {
public:
    virtual ~FitReading() = default;
    // A reader for one session. At most maxTargets of the objects measured are listed; place:
    // where the fit's JSON goes (JsonWriter).
    virtual std::unique_ptr<FitReader> Start(const ArtIds& ids, size_t maxTargets,
                                             JsonPlace place) const = 0;
};

} // namespace simhost
