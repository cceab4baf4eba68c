// Host calls in the session trace: each argument and output tagged with what it is, art named by
// its number in the document so that a reader can point at it.
#include "simhost/report/trace_json.h"
#include "simhost/text/pointer_text.h"

namespace simhost {

namespace {

Json Numbers(const CallValue& value, size_t count) {
    Json numbers = Json::array();
    for (size_t i = 0; i < count; ++i)
        numbers.push_back(value.numbers[i]);
    return numbers;
}

Json Values(const CallValues& values, const ArtIds& ids, size_t maxList) {
    Json object = Json::object();
    for (const CallValue& value : values)
        object[value.name] = ValueJson(value, ids, maxList);
    return object;
}

} // namespace

Json ValueJson(const CallValue& value, const ArtIds& ids, size_t maxList) {
    switch (value.kind) {
    case ValueKind::Null:
        return nullptr;
    case ValueKind::Integer:
        return value.integer;
    case ValueKind::Bits:
        return Json{{"bits", value.integer}};
    case ValueKind::Number:
        return value.numbers[0];
    case ValueKind::Text:
        return value.text;
    case ValueKind::Word:
        return Json{{"word", value.text}};
    case ValueKind::Point:
        return Json{{"point", Numbers(value, 2)}};
    case ValueKind::ArtRect:
        return Json{{"rect", Numbers(value, 4)}};
    case ValueKind::ViewRect:
        return Json{{"viewRect", Numbers(value, 4)}};
    case ValueKind::Handle: {
        Json handle{{"handle", value.text}};
        if (const auto id = ids.Of(value.handles.front()))
            handle["art"] = *id;
        return handle;
    }
    case ValueKind::HandleList: {
        Json art = Json::array();
        for (size_t i = 0; i < value.handles.size() && i < maxList; ++i) {
            const auto id = ids.Of(value.handles[i]);
            art.push_back(id ? Json(*id) : Json(nullptr));
        }
        return Json{{"list", value.text},
                    {"address", PointerText(value.list)},
                    {"count", value.handles.size()},
                    {"art", art},
                    {"artOmitted", value.handles.size() - art.size()}};
    }
    }
    return nullptr;
}

Json CallJson(const CallRecord& call, const ArtIds& ids, size_t maxList) {
    Json json{{"seq", call.sequence},
              {"suite", call.suite},
              {"op", call.operation},
              {"passed", Values(call.passed, ids, maxList)},
              {"written", Values(call.written, ids, maxList)},
              {"result", call.result}};
    if (call.injected)
        json["injected"] = true;
    return json;
}

} // namespace simhost
