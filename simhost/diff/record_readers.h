// The parts of a session trace, each read into the record by its own reader. The three long
// lists (calls, the document's objects, the fit's targets) are read one element at a time while
// the file is parsed; the rest from the tree afterwards. All of them refuse a value of the wrong
// shape with NotATrace.
#pragma once

#include <unordered_map>

#include "simhost/diff/session_record.h"
#include "simhost/json/json_tree.h"
#include "simhost/text/handle_roles.h"
#include "simhost/text/interned_text.h"

namespace simhost::diff {

// The host calls in order, with their handles named by role and the art lists they made and
// gave back.
class CallReader {
public:
    CallReader(SessionRecord& record, InternedText& texts, HandleRoles& roles)
        : record_(record), texts_(texts), roles_(roles) {}
    void Read(JsonValue call, size_t index);

private:
    void Released(JsonValue handle, uint64_t seq);

    SessionRecord& record_;
    InternedText& texts_;
    HandleRoles& roles_;
    std::unordered_map<std::string, size_t> lists_; // role -> index into artLists
};

void ReadObject(JsonValue object, size_t index, SessionRecord& record, InternedText& texts);
void ReadTarget(JsonValue target, size_t index, SessionRecord& record, InternedText& texts);

// The messages, then each call placed in the message it was made in.
void ReadMessages(JsonValue root, SessionRecord& record, InternedText& texts);
void PlaceCalls(SessionRecord& record);
// callCount and callsOmitted.
void ReadCallCounts(JsonValue root, SessionRecord& record);

// What the fit measured, but its targets.
void ReadFit(JsonValue fit, SessionRecord& record);

// Every value under value as facts named by path; members named in links become links to calls
// (or, "message", to a message) and the member named skip is left to its own reader.
void AddFacts(JsonValue value, const std::string& path, std::vector<Fact>& facts,
              bool withLinks = false, std::string_view skip = {});

} // namespace simhost::diff
