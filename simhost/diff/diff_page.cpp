// Writing the side-by-side page: the comparison as a JSON document, embedded with the page's own
// script in its markup.
#include "simhost/diff/diff_page.h"

#include <string>
#include <string_view>

#include "simhost/diff/call_key.h"
#include "simhost/diff/diff_printout.h"
#include "simhost/diff/diff_sections.h"
#include "simhost/diff/value_text.h"
#include "simhost/json/json_document.h"
#include "simhost/json/json_string.h"
#include "simhost/text/page_text.h"

namespace simhost::diff {

// The page's markup and script, generated from diff_page.html and diff_page.js
// (cmake/EmbedPage.cmake).
extern const char* const kDiffPageMarkup[];
extern const char* const kDiffPageScript[];

namespace {

// Calls alike shown around each change, as a text diff shows lines of context.
constexpr size_t kContext = 3;

// Where a session ran, for the page's title.
Json RunData(const TraceRun& run) {
    return {{"scene", run.scene}, {"module", run.module}};
}

// [[name, value], ...]: a call's values in order, as the comparison shows them.
Json ValuesJson(std::string_view values) {
    Json json = Json::array();
    for (const auto& [name, value] : SplitValues(values))
        json.push_back(Json::array({name, NamedValue(name, value)}));
    return json;
}

const char* KindName(RowKind kind) {
    switch (kind) {
    case RowKind::Same:
        return "same";
    case RowKind::Changed:
        return "changed";
    case RowKind::Removed:
        return "removed";
    case RowKind::Added:
        return "added";
    case RowKind::MovedAway:
        return "moved-away";
    case RowKind::MovedHere:
        return "moved-here";
    }
    return "same";
}

class PageData {
public:
    PageData(const TraceDiff& diff, const SessionRecord& a, const SessionRecord& b,
             const InternedText& texts)
        : diff_(diff), a_(a), b_(b), texts_(texts), correspondence_(a, b, texts, diff) {}

    Json Data() {
        Json sections = Json::array();
        for (const DiffSection& section : diff_.sections) {
            Json changes = Json::array();
            for (size_t i = 0; i < section.changes.size() && i < kPageRows; ++i)
                changes.push_back(section.changes[i]);
            const size_t more = section.changes.size() - changes.size();
            sections.push_back({{"title", section.title},
                                {"summary", section.summary},
                                {"changes", std::move(changes)},
                                {"more", more}});
        }
        Json rows = Rows();
        Json outcome = Json::array();
        for (const OutcomeRow& row : diff_.outcome)
            outcome.push_back({{"what", row.what},
                               {"text", row.change.empty() ? row.same : row.change},
                               {"changed", !row.change.empty()}});
        return {{"a", diff_.described[0]},
                {"b", diff_.described[1]},
                {"scene", diff_.scene},
                {"scenesDiffer", diff_.scenesDiffer},
                {"outcomeLine", "Outcome: " + OutcomeLine(diff_)},
                {"outcome", std::move(outcome)},
                {"runs", Json::array({RunData(a_.run), RunData(b_.run)})},
                {"verdict", VerdictLine(diff_)},
                {"sections", std::move(sections)},
                {"messages", Json::array({a_.messageNames, b_.messageNames})},
                {"rows", std::move(rows)},
                {"changesLeftOut", changesLeftOut_}};
    }

private:
    bool Differs(const Row& row) const {
        return row.kind != RowKind::Same ||
               !MadeInCounterpartMessages(row, a_, b_, correspondence_);
    }

    Json Side(const SessionRecord& record, int64_t index) const {
        if (index == kNone)
            return nullptr;
        const auto at = static_cast<size_t>(index);
        const CallFields fields = ReadCallKey(texts_.Text(record.calls[at].key));
        const uint32_t message = record.places[at].message;
        return {{"seq", record.places[at].seq},
                {"m", message == kOutsideMessages ? Json(-1) : Json(message)},
                {"op", fields.op},
                {"passed", ValuesJson(fields.passed)},
                {"written", ValuesJson(fields.written)},
                {"result", fields.result},
                {"injected", fields.injected}};
    }

    // The names of what differs between the two calls of a row: "passed.rect", "result", ...
    Json Fields(const Row& row) const {
        if (row.kind != RowKind::Same && row.kind != RowKind::Changed)
            return Json::array();
        const CallFields a = ReadCallKey(texts_.Text(a_.calls[static_cast<size_t>(row.a)].key));
        const CallFields b = ReadCallKey(texts_.Text(b_.calls[static_cast<size_t>(row.b)].key));
        std::vector<std::string> names;
        for (const auto& [side, valuesA, valuesB] :
             {std::tuple{"passed", &a.passed, &b.passed},
              std::tuple{"written", &a.written, &b.written}}) {
            std::vector<std::string> parts;
            ValueChanges(side, *valuesA, *valuesB, parts);
            for (const std::string& part : parts)
                names.push_back(part.substr(0, part.find(' ')));
        }
        if (a.suite != b.suite)
            names.emplace_back("suite");
        if (a.op != b.op)
            names.emplace_back("op");
        if (a.result != b.result)
            names.emplace_back("result");
        if (a.injected != b.injected)
            names.emplace_back("injected");
        if (!MadeInCounterpartMessages(row, a_, b_, correspondence_))
            names.emplace_back("message");
        return names;
    }

    Json Rows() {
        const std::vector<Row>& rows = diff_.calls.rows;
        std::vector<bool> shown(rows.size(), false);
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!Differs(rows[i]))
                continue;
            const size_t from = i > kContext ? i - kContext : 0;
            for (size_t k = from; k < rows.size() && k <= i + kContext; ++k)
                shown[k] = true;
        }
        Json json = Json::array();
        size_t listed = 0;
        size_t folded = 0;
        auto add = [&](Json row) {
            json.push_back(std::move(row));
            ++listed;
        };
        auto gap = [&] { return Json{{"k", "gap"}, {"count", folded}}; };
        for (size_t i = 0; i < rows.size(); ++i) {
            if (listed >= kPageRows) {
                changesLeftOut_ += Differs(rows[i]) ? 1 : 0;
                continue;
            }
            if (!shown[i]) {
                ++folded;
                continue;
            }
            if (folded > 0)
                add(gap());
            folded = 0;
            const Row& row = rows[i];
            const bool alike = row.kind == RowKind::Same && !Differs(row);
            add({{"k", alike                       ? "same"
                       : row.kind == RowKind::Same ? "changed"
                                                   : KindName(row.kind)},
                 {"a", Side(a_, row.kind == RowKind::MovedHere ? kNone : row.a)},
                 {"b", Side(b_, row.kind == RowKind::MovedAway ? kNone : row.b)},
                 {"fields", alike ? Json::array() : Fields(row)}});
        }
        if (folded > 0 && listed < kPageRows)
            add(gap());
        return json;
    }

    const TraceDiff& diff_;
    const SessionRecord& a_;
    const SessionRecord& b_;
    const InternedText& texts_;
    Correspondence correspondence_;
    size_t changesLeftOut_ = 0;
};

} // namespace

void WriteDiffPage(const TraceDiff& diff, const SessionRecord& a, const SessionRecord& b,
                   const InternedText& texts, std::ostream& out) {
    WritePage(kDiffPageMarkup, "@DATA@",
              JsonForScriptElement(JsonText(PageData(diff, a, b, texts).Data())), kDiffPageScript,
              out);
}

} // namespace simhost::diff
