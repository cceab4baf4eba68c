// Host calls in the session trace: each argument and output tagged with what it is, art named by
// its number in the document so that a reader can point at it.
#include "simhost/report/trace_json.h"
#include "simhost/text/pointer_text.h"

namespace simhost {

namespace {

void AppendArtId(JsonWriter& out, const ArtIds& ids, Handle handle) {
    if (const auto id = ids.Of(handle))
        out.Count(*id);
    else
        out.Null();
}

void AppendValue(JsonWriter& out, const CallValue& value, const ArtIds& ids, size_t maxList) {
    switch (value.kind) {
    case ValueKind::Null:
        out.Null();
        return;
    case ValueKind::Integer:
        out.Integer(value.integer);
        return;
    case ValueKind::Bits:
        out.Raw("{\"bits\": ").Integer(value.integer).Raw("}");
        return;
    case ValueKind::Number:
        out.Number(value.numbers[0]);
        return;
    case ValueKind::Text:
        out.String(value.text);
        return;
    case ValueKind::Word:
        out.Raw("{\"word\": ").String(value.text).Raw("}");
        return;
    case ValueKind::Point:
        out.Raw("{\"point\": ").Numbers(value.numbers.data(), 2).Raw("}");
        return;
    case ValueKind::ArtRect:
        out.Raw("{\"rect\": ").Numbers(value.numbers.data(), 4).Raw("}");
        return;
    case ValueKind::ViewRect:
        out.Raw("{\"viewRect\": ").Numbers(value.numbers.data(), 4).Raw("}");
        return;
    case ValueKind::Handle:
        out.Raw("{\"handle\": ").String(value.text);
        if (const auto id = ids.Of(value.handle))
            out.Raw(", \"art\": ").Count(*id);
        out.Raw("}");
        return;
    case ValueKind::HandleList: {
        const size_t listed = std::min(value.handles.size(), maxList);
        out.Raw("{\"list\": ").String(value.text);
        out.Raw(", \"address\": ").String(PointerText(value.list));
        out.Raw(", \"count\": ").Count(value.handles.size());
        out.Raw(", \"art\": ").Raw("[");
        for (size_t i = 0; i < listed; ++i) {
            if (i > 0)
                out.Next();
            AppendArtId(out, ids, value.handles[i]);
        }
        out.Raw("], \"artOmitted\": ").Count(value.handles.size() - listed).Raw("}");
        return;
    }
    }
    out.Null();
}

void AppendValues(JsonWriter& out, const CallValues& values, const ArtIds& ids, size_t maxList) {
    out.Raw("{");
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out.Next();
        out.Key(values[i].name);
        AppendValue(out, values[i], ids, maxList);
    }
    out.Raw("}");
}

} // namespace

// Names are spelt out with their punctuation here: a call is written hundreds of thousands of
// times in a large scene.
void AppendCall(JsonWriter& out, const CallRecord& call, const ArtIds& ids, size_t maxList) {
    out.Raw("{\"seq\": ").Count(call.sequence);
    out.Raw(", \"suite\": ").String(call.suite);
    out.Raw(", \"op\": ").String(call.operation);
    out.Raw(", \"passed\": ");
    AppendValues(out, call.passed, ids, maxList);
    out.Raw(", \"written\": ");
    AppendValues(out, call.written, ids, maxList);
    out.Raw(", \"result\": ").Integer(call.result);
    if (call.injected)
        out.Raw(", \"injected\": ").Bool(true);
    out.Raw("}");
}

} // namespace simhost
