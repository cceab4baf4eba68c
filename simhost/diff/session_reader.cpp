// Reading a session trace: the file, its format and version, and the parts of the session that
// are small (views, document, menus, what was shown, violations, balance, exit status).
#include "simhost/diff/session_reader.h"

#include <algorithm>
#include <array>
#include <functional>

#include "simhost/diff/call_key.h"
#include "simhost/diff/flag_names.h"
#include "simhost/diff/record_readers.h"
#include "simhost/diff/trace_shape.h"
#include "simhost/diff/value_text.h"
#include "simhost/json/json_string.h"
#include "simhost/platform/file_bytes.h"

namespace simhost::diff {

namespace {

Item TextItem(InternedText& texts, const std::string& identity, const std::string& key,
              std::vector<Link> links = {}) {
    return Item{texts.Id(key), texts.Id(identity), std::move(links)};
}

// Format and version first, so that another file or another version is named as such rather
// than found wanting a member further on.
std::optional<std::string> ReadHeader(JsonValue root, SessionRecord& record) {
    if (!root.is(JsonType::Object))
        throw NotATrace(std::string("the document is ") + JsonTypeName(root.type()) +
                        ", not an object");
    const JsonValue format = root["format"];
    if (!format.is(JsonType::String))
        throw NotATrace("it has no \"format\" naming it one");
    if (format.text() != kTraceFormat)
        throw NotATrace("its format is " + JsonString(std::string(format.text())) + ", not \"" +
                        kTraceFormat + "\"");
    record.format = format.text();
    record.version = ExpectMember(root, JsonType::Integer, {"", SIZE_MAX, "version"}).integer();
    if (record.version != kKnownTraceVersion)
        return std::string(kTraceFormat) + " version " + std::to_string(record.version) +
               ", which this simhost does not read: it reads version " +
               std::to_string(kKnownTraceVersion) + " (write the trace again with `simhost run " +
               "--trace`)";
    const JsonValue run = ExpectMember(root, JsonType::Object, {"", SIZE_MAX, "run"});
    record.run.scene = ExpectMember(run, JsonType::String, {"/run", SIZE_MAX, "scene"}).text();
    record.run.module = ExpectMember(run, JsonType::String, {"/run", SIZE_MAX, "module"}).text();
    record.run.platform =
        ExpectMember(run, JsonType::String, {"/run", SIZE_MAX, "platform"}).text();
    return std::nullopt;
}

void ReadViewsAndDocument(JsonValue root, SessionRecord& record) {
    for (const char* member : {"window", "zoomLimits"})
        AddFacts(ExpectMember(root, JsonType::Array, {"", SIZE_MAX, member}), member, record.views);
    for (const char* member : {"before", "after"})
        AddFacts(ExpectMember(root, JsonType::Object, {"", SIZE_MAX, member}), member,
                 record.views);
    const JsonValue document = ExpectMember(root, JsonType::Object, {"", SIZE_MAX, "document"});
    for (const char* member : {"objectCount", "objectsOmitted"})
        AddFacts(ExpectMember(document, JsonType::Integer, {"/document", SIZE_MAX, member}), member,
                 record.document);
    ExpectMember(document, JsonType::Array, {"/document", SIZE_MAX, "objects"});
}

void ReadMenus(JsonValue root, SessionRecord& record, InternedText& texts) {
    const JsonValue menus = ExpectMember(root, JsonType::Array, {"", SIZE_MAX, "menus"});
    size_t index = 0;
    for (JsonValue item : menus.elements()) {
        const Where where{"/menus", index++};
        const std::string path =
            JsonString(std::string(ExpectMember(Expect(item, JsonType::Object, where),
                                                JsonType::String, where.Member("path"))
                                       .text()));
        const bool enabled =
            ExpectMember(item, JsonType::Boolean, where.Member("enabled")).boolean();
        record.menus.push_back(
            TextItem(texts, path, path + (enabled ? " (enabled)" : " (disabled)")));
    }
}

// Messages shown, pages opened and violations: {text, call}.
void ReadLinkedTexts(JsonValue root, const char* member, std::vector<Item>& items,
                     InternedText& texts, HandleRoles& roles) {
    const std::string parent = std::string("/") + member;
    const JsonValue list = ExpectMember(root, JsonType::Array, {"", SIZE_MAX, member});
    size_t index = 0;
    for (JsonValue entry : list.elements()) {
        const Where where{parent, index++};
        Expect(entry, JsonType::Object, where);
        const std::string text = JsonString(
            roles.InText(ExpectMember(entry, JsonType::String, where.Member("text")).text()));
        const int64_t call = ExpectLink(entry["call"], where.Member("call"));
        items.push_back(TextItem(texts, text, text, {Link{"call", LinkKind::Call, call}}));
    }
}

void ReadOutcome(JsonValue root, SessionRecord& record, InternedText& texts, HandleRoles& roles) {
    ReadLinkedTexts(root, "shown", record.shown, texts, roles);
    ReadLinkedTexts(root, "pagesOpened", record.pagesOpened, texts, roles);
    ReadLinkedTexts(root, "violations", record.violations, texts, roles);
    const JsonValue balance = ExpectMember(root, JsonType::Object, {"", SIZE_MAX, "balance"});
    record.balanceOk =
        ExpectMember(balance, JsonType::Boolean, {"/balance", SIZE_MAX, "ok"}).boolean();
    const JsonValue problems =
        ExpectMember(balance, JsonType::Array, {"/balance", SIZE_MAX, "problems"});
    size_t index = 0;
    for (JsonValue problem : problems.elements()) {
        const std::string text = JsonString(
            roles.InText(Expect(problem, JsonType::String, {"/balance/problems", index++}).text()));
        record.balanceProblems.push_back(TextItem(texts, text, text));
    }
    record.exitStatus =
        ExpectMember(root, JsonType::Integer, {"", SIZE_MAX, "exitStatus"}).integer();
    // How the session ended; traces written before it was said ended normally.
    const JsonValue ended = root["ended"];
    if (!ended.present())
        return;
    const std::string_view how = Expect(ended, JsonType::String, {"", SIZE_MAX, "ended"}).text();
    if (how != "normally" && how != "early")
        Refuse({"", SIZE_MAX, "ended"},
               "expected \"normally\" or \"early\", found " + JsonString(std::string(how)));
    record.endedEarly = how == "early";
}

} // namespace

void ReadObject(JsonValue object, size_t index, SessionRecord& record, InternedText& texts) {
    const Where where{"/document/objects", index};
    if (Expect(object, JsonType::Array, where).size() == 0)
        Refuse(where, "expected [id, parent, kind, name, bounds, flags], found an empty list");
    const JsonValue id = Expect(*object.elements().begin(), JsonType::Integer, where);
    // Each field by name, so that a change names the field and the flags read as words.
    static constexpr std::array<const char*, 6> kFields = {"id",   "parent", "kind",
                                                           "name", "bounds", "flags"};
    std::string key;
    size_t field = 0;
    for (JsonValue element : object.elements()) {
        if (!key.empty())
            key += kValueSeparator;
        key.append(field < kFields.size() ? kFields[field] : "more").append(1, kNameSeparator);
        const bool flags =
            field == kFields.size() - 1 && element.is(JsonType::Integer) && element.integer() >= 0;
        key.append(flags ? ObjectFlagsText(static_cast<uint64_t>(element.integer()))
                         : PlainText(element));
        ++field;
    }
    record.objects.push_back(TextItem(texts, "object " + PlainText(id), key));
}

namespace {

// A trace spends some 250 bytes on each host call and holds about one new text per 250 bytes:
// room made for them at once rather than grown into.
constexpr size_t kBytesPerCall = 250;

SessionReadResult ReadSessionBytes(const FileBytes& bytes, InternedText& texts) {
    texts.Reserve(bytes.view().size() / kBytesPerCall);
    SessionRecord record;
    record.calls.reserve(bytes.view().size() / kBytesPerCall);
    record.places.reserve(bytes.view().size() / kBytesPerCall);
    HandleRoles roles;
    CallReader calls(record, texts, roles);
    // The long lists are read as the file is parsed; what they find wrong waits until the file
    // is known to be a session trace, so that another file is named as such.
    std::optional<std::string> listError;
    auto guarded = [&](std::function<void(JsonValue, size_t)> read) {
        return [&listError, read = std::move(read)](JsonValue element, size_t index) {
            if (listError)
                return;
            try {
                read(element, index);
            } catch (const NotATrace& refused) {
                listError = refused.what();
            }
        };
    };
    const std::vector<JsonArrayStream> streams = {
        {"/calls", guarded([&](JsonValue call, size_t index) { calls.Read(call, index); })},
        {"/document/objects", guarded([&](JsonValue object, size_t index) {
             ReadObject(object, index, record, texts);
         })},
        {"/fit/targets", guarded([&](JsonValue target, size_t index) {
             ReadTarget(target, index, record, texts);
         })},
    };
    JsonError jsonError;
    const std::optional<JsonTree> tree = JsonTree::Parse(bytes.view(), jsonError, streams);
    if (!tree)
        return {std::nullopt, "not JSON: line " + std::to_string(jsonError.line) + ", column " +
                                  std::to_string(jsonError.column) + ": " + jsonError.what};
    const JsonValue root = tree->root();
    try {
        if (std::optional<std::string> unknown = ReadHeader(root, record))
            return {std::nullopt, *unknown};
        if (listError)
            throw NotATrace(*listError);
        ReadMessages(root, record, texts);
        PlaceCalls(record);
        ReadCallCounts(root, record);
        ReadViewsAndDocument(root, record);
        ReadMenus(root, record, texts);
        ReadFit(root["fit"], record);
        ReadOutcome(root, record, texts, roles);
    } catch (const NotATrace& refused) {
        return {std::nullopt, std::string("not a session trace: ") + refused.what()};
    }
    return {std::move(record), {}};
}

} // namespace

SessionReadResult ReadSessionTraceText(std::string text, InternedText& texts) {
    return ReadSessionBytes(FileBytes::Holding(std::move(text)), texts);
}

SessionReadResult ReadSessionTrace(const std::string& path, InternedText& texts) {
    std::string error;
    const std::optional<FileBytes> bytes = FileBytes::Open(path, error);
    if (!bytes)
        return {std::nullopt, error};
    return ReadSessionBytes(*bytes, texts);
}

std::optional<size_t> SessionRecord::CallIndex(uint64_t seq) const {
    const auto found =
        std::lower_bound(places.begin(), places.end(), seq,
                         [](const CallPlace& place, uint64_t s) { return place.seq < s; });
    if (found == places.end() || found->seq != seq)
        return std::nullopt;
    return static_cast<size_t>(found - places.begin());
}

} // namespace simhost::diff
