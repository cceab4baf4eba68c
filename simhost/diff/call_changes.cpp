// The messages and the host calls compared: each change named with the call's operation, its
// place in each trace and, for a call changed, the fields that changed.
#include "simhost/diff/call_key.h"
#include "simhost/diff/diff_sections.h"
#include "simhost/diff/value_text.h"

namespace simhost::diff {

namespace {

std::string MessageNumber(int64_t index) {
    return "message " + std::to_string(index + 1);
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts)
        text.append(text.empty() ? "" : "; ").append(part);
    return text;
}

class CallLines {
public:
    CallLines(const SessionRecord& a, const SessionRecord& b, const InternedText& texts,
              const TraceDiff& diff)
        : a_(a), b_(b), texts_(texts), correspondence_(a, b, texts, diff) {}

    void Add(const Row& row, DiffSection& section) {
        switch (row.kind) {
        case RowKind::Same:
            if (!SameMessage(row))
                section.Add(Changed(row), "calls made during another message: " + Op(a_, row.a));
            return;
        case RowKind::Changed:
            section.Add(Changed(row), "calls changed in A " + During(a_, row.a) + ": " +
                                          Op(a_, row.a) + " (" + FieldsChanged(row) + ")");
            return;
        case RowKind::Added:
            section.Add("call added: #" + Seq(b_, row.b) + " in B " + During(b_, row.b) + ": " +
                            Line(b_, row.b),
                        "calls added in B " + During(b_, row.b) + ": " + Op(b_, row.b));
            return;
        case RowKind::Removed:
            section.Add("call removed: #" + Seq(a_, row.a) + " in A " + During(a_, row.a) + ": " +
                            Line(a_, row.a),
                        "calls removed in A " + During(a_, row.a) + ": " + Op(a_, row.a));
            return;
        case RowKind::MovedHere:
            section.Add("call moved: #" + Seq(a_, row.a) + " in A -> #" + Seq(b_, row.b) +
                            " in B " + During(b_, row.b) + ": " + Line(b_, row.b),
                        "calls moved in B " + During(b_, row.b) + ": " + Op(b_, row.b));
            return;
        case RowKind::MovedAway:
            return;
        }
    }

    bool SameMessage(const Row& row) const {
        return MadeInCounterpartMessages(row, a_, b_, correspondence_);
    }

private:
    static std::string Seq(const SessionRecord& record, int64_t index) {
        return std::to_string(record.places[static_cast<size_t>(index)].seq);
    }

    CallFields Fields(const SessionRecord& record, int64_t index) const {
        return ReadCallKey(texts_.Text(record.calls[static_cast<size_t>(index)].key));
    }

    std::string Line(const SessionRecord& record, int64_t index) const {
        return CallLine(Fields(record, index));
    }

    std::string Op(const SessionRecord& record, int64_t index) const {
        return std::string(texts_.Text(record.calls[static_cast<size_t>(index)].identity));
    }

    // "written.count, result": the names of what changed, without the values.
    std::string FieldsChanged(const Row& row) const {
        const CallFields a = Fields(a_, row.a);
        const CallFields b = Fields(b_, row.b);
        std::vector<std::string> parts;
        ValueChanges("passed", a.passed, b.passed, parts);
        ValueChanges("written", a.written, b.written, parts);
        std::string names;
        for (const std::string& part : parts)
            names.append(names.empty() ? "" : ", ").append(part.substr(0, part.find(' ')));
        if (a.result != b.result)
            names.append(names.empty() ? "" : ", ").append("result");
        if (a.injected != b.injected)
            names.append(names.empty() ? "" : ", ").append("failed on purpose");
        return names.empty() ? "made during another message" : names;
    }

    static std::string MessageName(const SessionRecord& record, uint32_t message) {
        if (message == kOutsideMessages)
            return "outside any message";
        return record.messageNames[message];
    }

    static std::string During(const SessionRecord& record, int64_t index) {
        const uint32_t message = record.places[static_cast<size_t>(index)].message;
        if (message == kOutsideMessages)
            return "outside any message";
        return "during " + MessageNumber(message) + " " + record.messageNames[message];
    }

    std::string Changed(const Row& row) const {
        const CallFields a = Fields(a_, row.a);
        const CallFields b = Fields(b_, row.b);
        std::vector<std::string> parts;
        if (a.suite != b.suite)
            parts.push_back("suite " + a.suite + " -> " + b.suite);
        if (a.op != b.op)
            parts.push_back("op " + a.op + " -> " + b.op);
        ValueChanges("passed", a.passed, b.passed, parts);
        ValueChanges("written", a.written, b.written, parts);
        if (a.result != b.result)
            parts.push_back("result " + a.result + " -> " + b.result);
        if (a.injected != b.injected)
            parts.push_back(a.injected ? "failed on purpose in A only"
                                       : "failed on purpose in B only");
        if (!SameMessage(row)) {
            const uint32_t messageA = a_.places[static_cast<size_t>(row.a)].message;
            const uint32_t messageB = b_.places[static_cast<size_t>(row.b)].message;
            parts.push_back("made during " + MessageNumber(messageA) + " " +
                            MessageName(a_, messageA) + " -> " + MessageNumber(messageB) + " " +
                            MessageName(b_, messageB));
        }
        const std::string seqA = Seq(a_, row.a);
        const std::string seqB = Seq(b_, row.b);
        return "call " + a.op + " #" + seqA + (seqA == seqB ? "" : " (#" + seqB + " in B)") + ": " +
               Joined(parts);
    }

    const SessionRecord& a_;
    const SessionRecord& b_;
    const InternedText& texts_;
    Correspondence correspondence_;
};

std::string PartialNote(const char* side, const SessionRecord& record) {
    const CallsOmitted& omitted = *record.callsOmitted;
    return std::string(side) + " is partial: it lists " + std::to_string(record.calls.size()) +
           " of " + std::to_string(record.callCount) + " host calls (" +
           std::to_string(omitted.count) + " left out, #" + std::to_string(omitted.from) + " to #" +
           std::to_string(omitted.to) + ")";
}

} // namespace

bool MadeInCounterpartMessages(const Row& row, const SessionRecord& a, const SessionRecord& b,
                               const Correspondence& correspondence) {
    const uint32_t messageA = a.places[static_cast<size_t>(row.a)].message;
    const uint32_t messageB = b.places[static_cast<size_t>(row.b)].message;
    if (messageA == kOutsideMessages || messageB == kOutsideMessages)
        return messageA == messageB;
    return correspondence.Messages(messageA, messageB);
}

DiffSection CompareMessages(const SessionRecord& a, const SessionRecord& b,
                            const InternedText& texts, const ItemAlignment& messages) {
    DiffSection section{
        "Messages", RowSummary(messages, a.messages.size(), b.messages.size()), {}, {}};
    auto result = [&](const SessionRecord& record, int64_t index) {
        return std::string(
            MessageResult(texts.Text(record.messages[static_cast<size_t>(index)].key)));
    };
    auto name = [](const SessionRecord& record, int64_t index) {
        return record.messageNames[static_cast<size_t>(index)];
    };
    auto number = [](int64_t index) { return std::to_string(index + 1); };
    for (const Row& row : messages.rows) {
        switch (row.kind) {
        case RowKind::Same:
        case RowKind::MovedAway:
            break;
        case RowKind::Changed:
            section.changes.push_back("message " + number(row.a) +
                                      (row.a == row.b ? "" : " (" + number(row.b) + " in B)") +
                                      " " + name(a, row.a) + ": result " + result(a, row.a) +
                                      " -> " + result(b, row.b));
            break;
        case RowKind::Added:
            section.changes.push_back("message added: " + number(row.b) + " in B, " +
                                      name(b, row.b) + ", result " + result(b, row.b));
            break;
        case RowKind::Removed:
            section.changes.push_back("message removed: " + number(row.a) + " in A, " +
                                      name(a, row.a) + ", result " + result(a, row.a));
            break;
        case RowKind::MovedHere:
            section.changes.push_back("message moved: " + number(row.a) + " in A -> " +
                                      number(row.b) + " in B, " + name(b, row.b));
            break;
        }
    }
    return section;
}

DiffSection CompareCalls(const SessionRecord& a, const SessionRecord& b, const InternedText& texts,
                         const TraceDiff& diff) {
    DiffSection section{"Calls", "", {}, {}};
    if (diff.partial) {
        section.summary = "not compared: " + *diff.partial;
        return section;
    }
    CallLines lines(a, b, texts, diff);
    size_t otherMessage = 0;
    for (const Row& row : diff.calls.rows) {
        if (row.kind == RowKind::Same && !lines.SameMessage(row))
            ++otherMessage;
        lines.Add(row, section);
    }
    section.summary = RowSummary(diff.calls, a.calls.size(), b.calls.size());
    if (otherMessage != 0)
        section.summary += (section.summary.starts_with("same") ? ", but " : ", ") +
                           std::to_string(otherMessage) + " made during another message";
    return section;
}

std::optional<std::string> PartialCalls(const SessionRecord& a, const SessionRecord& b) {
    if (a.callsOmitted && b.callsOmitted)
        return PartialNote("A", a) + "; " + PartialNote("B", b);
    if (a.callsOmitted)
        return PartialNote("A", a);
    if (b.callsOmitted)
        return PartialNote("B", b);
    return std::nullopt;
}

} // namespace simhost::diff
