// Reading the messages and the host calls: each call becomes one interned key (suite, op, what
// was passed, what was written, result), its handles named by role as they go by.
#include "simhost/diff/call_key.h"
#include "simhost/diff/record_readers.h"
#include "simhost/diff/trace_shape.h"
#include "simhost/diff/value_text.h"
#include "simhost/text/printable_text.h"

namespace simhost::diff {

namespace {

// "name\x1Evalue" for each member, joined by \x1F.
std::string ValuesText(JsonValue values, CallValueContext& context) {
    std::string text;
    for (auto member = values.members().begin(); member != values.members().end(); ++member) {
        if (!text.empty())
            text += kValueSeparator;
        AppendPrintable(text, member.key());
        text.append(1, kNameSeparator).append(CallValueText(*member, context));
    }
    return text;
}

} // namespace

void CallReader::Read(JsonValue call, size_t index) {
    const Where where{"/calls", index};
    Expect(call, JsonType::Object, where);
    const uint64_t seq = ExpectCount(call["seq"], where.Member("seq"));
    if (!record_.places.empty() && seq <= record_.places.back().seq)
        Refuse(where.Member("seq"), "the calls are out of order: " + std::to_string(seq) +
                                        " after " + std::to_string(record_.places.back().seq));
    const std::string_view op = ExpectMember(call, JsonType::String, where.Member("op")).text();
    CallFields fields;
    fields.suite = Printable(ExpectMember(call, JsonType::String, where.Member("suite")).text());
    fields.op = Printable(op);
    CallValueContext passed{roles_, false, {}, op};
    fields.passed =
        ValuesText(ExpectMember(call, JsonType::Object, where.Member("passed")), passed);
    CallValueContext written{roles_, true, {}, op};
    fields.written =
        ValuesText(ExpectMember(call, JsonType::Object, where.Member("written")), written);
    const int64_t result = ExpectMember(call, JsonType::Integer, where.Member("result")).integer();
    fields.result = ResultText(result);
    const JsonValue injected = call["injected"];
    if (injected.present())
        fields.injected = Expect(injected, JsonType::Boolean, where.Member("injected")).boolean();

    record_.calls.push_back(Item{texts_.Id(CallKey(fields)), texts_.Id(fields.op), {}});
    record_.places.push_back(CallPlace{seq, kOutsideMessages});
    for (std::string& role : written.listsMade) {
        lists_.emplace(role, record_.artLists.size());
        record_.artLists.push_back(ArtListLife{std::move(role), seq, fields.op, std::nullopt});
    }
    if (op == "MemoryReleaseHandle" && result == 0)
        Released(call["passed"]["handle"], seq);
}

void CallReader::Released(JsonValue handle, uint64_t seq) {
    const std::string_view address = handle["handle"].text();
    if (!HandleRoles::IsAddress(address))
        return;
    const auto life = lists_.find(roles_.Named(address));
    if (life != lists_.end() && !record_.artLists[life->second].releasedBy)
        record_.artLists[life->second].releasedBy = seq;
}

void ReadMessages(JsonValue root, SessionRecord& record, InternedText& texts) {
    const JsonValue messages = ExpectMember(root, JsonType::Array, {"", SIZE_MAX, "messages"});
    size_t index = 0;
    for (JsonValue message : messages.elements()) {
        const Where where{"/messages", index++};
        Expect(message, JsonType::Object, where);
        const std::string name =
            PrintableText(ExpectMember(message, JsonType::String, where.Member("caller")).text()) +
            " / " +
            PrintableText(ExpectMember(message, JsonType::String, where.Member("selector")).text());
        // A session that ended early left the message it ended in without an answer.
        const std::string result =
            message["result"].is(JsonType::Null)
                ? std::string(kNoAnswer)
                : ResultText(
                      ExpectMember(message, JsonType::Integer, where.Member("result")).integer());
        const uint64_t firstCall = ExpectCount(message["firstCall"], where.Member("firstCall"));
        if (!record.messageFirstCalls.empty() && firstCall < record.messageFirstCalls.back())
            Refuse(where.Member("firstCall"),
                   "the messages are out of order: " + std::to_string(firstCall) + " after " +
                       std::to_string(record.messageFirstCalls.back()));
        record.messages.push_back(Item{texts.Id(MessageKey(name, result)), texts.Id(name), {}});
        record.messageNames.push_back(name);
        record.messageFirstCalls.push_back(firstCall);
    }
}

// A message's calls run from its first call to the next message's first call.
void PlaceCalls(SessionRecord& record) {
    const std::vector<uint64_t>& firsts = record.messageFirstCalls;
    size_t message = 0;
    for (CallPlace& place : record.places) {
        while (message + 1 < firsts.size() && firsts[message + 1] <= place.seq)
            ++message;
        place.message = firsts.empty() || firsts[message] > place.seq
                            ? kOutsideMessages
                            : static_cast<uint32_t>(message);
    }
}

void ReadCallCounts(JsonValue root, SessionRecord& record) {
    record.callCount = ExpectCount(root["callCount"], {"", SIZE_MAX, "callCount"});
    ExpectMember(root, JsonType::Array, {"", SIZE_MAX, "calls"});
    const JsonValue omitted = root["callsOmitted"];
    if (omitted.is(JsonType::Null))
        return;
    const Where where{"/callsOmitted"};
    Expect(omitted, JsonType::Object, where);
    record.callsOmitted = CallsOmitted{ExpectCount(omitted["count"], where.Member("count")),
                                       ExpectCount(omitted["from"], where.Member("from")),
                                       ExpectCount(omitted["to"], where.Member("to"))};
}

} // namespace simhost::diff
