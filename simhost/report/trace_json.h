// The pieces of the session trace, built as JSON documents (whose fields keep the order the README
// gives).
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "simhost/engine/call_log.h"
#include "simhost/json/json_document.h"
#include "simhost/report/session_trace.h"
#include "simhost/state/document.h"

namespace simhost {

class SimHost;

// Every object of the document numbered in pre-order from 1; 0 stands for none.
class ArtIds {
public:
    explicit ArtIds(const Document& document);
    std::optional<uint32_t> Of(Handle handle) const;
    const std::vector<const Art*>& inOrder() const { return inOrder_; }

private:
    std::vector<const Art*> inOrder_;
    std::unordered_map<const void*, uint32_t> ids_;
};

// Artwork rectangles as [left, top, right, bottom].
Json RectJson(const RealRect& rect);

// {"objectCount", "objectsOmitted", "objects": [[id, parent, kind, name, bounds, flags], ...]}
Json DocumentJson(const ArtIds& ids, size_t maxObjects);

// One argument or output: a number, a string, null or a tagged object ({"rect": [...]}, ...).
Json ValueJson(const CallValue& value, const ArtIds& ids, size_t maxList);
Json CallJson(const CallRecord& call, const ArtIds& ids, size_t maxList);

// What the product's command measured, read off the host calls for the trace's "fit" by the
// product's own room (product/fit_reading.h), which alone knows which calls make up its command.
class FitReading {
public:
    virtual ~FitReading() = default;
    // At most maxTargets of the objects measured are listed; null when the command never ran.
    virtual Json Read(const CallLog& log, const ArtIds& ids, size_t maxTargets) const = 0;
};

Json BuildSessionTrace(const SimHost& host, const SessionTraceInput& input,
                       const TraceLimits& limits);
// Compact JSON; text that is not UTF-8 is replaced rather than refused.
std::string Dump(const Json& json);

} // namespace simhost
