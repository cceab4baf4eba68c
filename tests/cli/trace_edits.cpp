// Editing a copy of a session trace the way a changed module would have changed it.
#include "trace_edits.h"

#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <stdexcept>

#include "cli_support.h"

namespace cli_testing {

namespace {

const char* const kCallLinks[] = {"call", "firstCall", "failedCall", "readCall", "selectionCall"};

bool IsCallLink(const std::string& key) {
    for (const char* link : kCallLinks) {
        if (key == link)
            return true;
    }
    return false;
}

// Every link to a call from `from` on moved by delta, under value.
void MoveLinks(Trace& value, uint64_t from, int delta) {
    if (value.is_array()) {
        for (Trace& element : value)
            MoveLinks(element, from, delta);
        return;
    }
    if (!value.is_object())
        return;
    for (auto& [key, member] : value.items()) {
        if (IsCallLink(key) && member.is_number_unsigned() && member.get<uint64_t>() >= from)
            member = member.get<uint64_t>() + delta;
        else
            MoveLinks(member, from, delta);
    }
}

// Calls from `from` on, and everything that links to them, renumbered by delta; messages that
// begin from firstCallFrom on too.
void Renumber(Trace& trace, uint64_t from, int delta, uint64_t firstCallFrom) {
    for (Trace& call : trace["calls"]) {
        if (call["seq"].get<uint64_t>() >= from)
            call["seq"] = call["seq"].get<uint64_t>() + delta;
    }
    for (Trace& message : trace["messages"]) {
        if (message["firstCall"].get<uint64_t>() >= firstCallFrom)
            message["firstCall"] = message["firstCall"].get<uint64_t>() + delta;
    }
    for (const char* linked : {"fit", "shown", "pagesOpened", "violations"})
        MoveLinks(trace[linked], from, delta);
    trace["callCount"] = trace["callCount"].get<uint64_t>() + delta;
}

size_t IndexOf(const Trace& trace, uint64_t seq) {
    const Trace& calls = trace["calls"];
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i]["seq"].get<uint64_t>() == seq)
            return i;
    }
    throw std::out_of_range("no call #" + std::to_string(seq) + " in the trace");
}

} // namespace

Trace ReadTrace(const std::string& path) {
    simhost::JsonError error;
    std::optional<Trace> trace = simhost::ParseJsonDocument(ReadWholeFile(path), error);
    if (!trace)
        throw std::runtime_error(path + ": line " + std::to_string(error.line) + ", column " +
                                 std::to_string(error.column) + ": " + error.what);
    return std::move(*trace);
}

void WriteTrace(const std::string& path, const Trace& trace) {
    WriteWholeFile(path, simhost::JsonText(trace) + "\n");
}

Trace& CallAt(Trace& trace, uint64_t seq) {
    return trace["calls"][IndexOf(trace, seq)];
}

void AddCallCopy(Trace& trace, uint64_t copied, uint64_t before) {
    Trace copy = CallAt(trace, copied);
    const size_t at = IndexOf(trace, before);
    // The copy joins the message of the call it is put before, even when that call began it.
    Renumber(trace, before, 1, before + 1);
    copy["seq"] = before;
    trace["calls"].insert(trace["calls"].begin() + static_cast<std::ptrdiff_t>(at), copy);
}

void RemoveCall(Trace& trace, uint64_t seq) {
    trace["calls"].erase(IndexOf(trace, seq));
    Renumber(trace, seq + 1, -1, seq + 1);
}

void SwapCalls(Trace& trace, uint64_t first, uint64_t second) {
    Trace& a = CallAt(trace, first);
    Trace& b = CallAt(trace, second);
    std::swap(a, b);
    std::swap(a["seq"], b["seq"]);
}

std::string WithOtherAddresses(const std::string& traceText) {
    static const std::regex address("\"(handle|address)\": \"(0x[0-9a-f]+)\"");
    std::map<std::string, std::string> replaced;
    std::string result;
    auto from = traceText.cbegin();
    for (std::sregex_iterator match(traceText.begin(), traceText.end(), address), end; match != end;
         ++match) {
        const std::string old = (*match)[2].str();
        auto [found, added] = replaced.try_emplace(old);
        if (added) {
            char text[32];
            std::snprintf(text, sizeof text, "0x7eadbeef%04zx", replaced.size());
            found->second = text;
        }
        result.append(from, (*match)[2].first).append(found->second);
        from = (*match)[2].second;
    }
    return result.append(from, traceText.cend());
}

} // namespace cli_testing
