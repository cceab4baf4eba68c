// Two sessions compared, section by section. The messages and the calls are aligned first: every
// later section judges its links to them by that alignment.
#include "simhost/diff/diff_sections.h"
#include "simhost/diff/trace_diff.h"
#include "simhost/text/printable_text.h"

namespace simhost::diff {

namespace {

DiffSection CompareExitStatus(const SessionRecord& a, const SessionRecord& b) {
    DiffSection section{"Exit status", "same (" + std::to_string(a.exitStatus) + ")", {}, {}};
    if (a.exitStatus == b.exitStatus)
        return section;
    section.summary = "1 change";
    section.changes.push_back("exit status " + std::to_string(a.exitStatus) + " -> " +
                              std::to_string(b.exitStatus));
    return section;
}

// The document is what the session ran on, not what the module did; when it differs the two
// sessions answer different questions, which is a difference all the same.
DiffSection CompareDocument(const SessionRecord& a, const SessionRecord& b,
                            const InternedText& texts, const Correspondence& correspondence) {
    DiffSection section = CompareFacts("Document", a.document, b.document, correspondence);
    CompareItemList("object", a.objects, b.objects, texts, correspondence, section);
    section.summary = section.changes.empty()
                          ? "same (" + std::to_string(a.objects.size()) + " objects)"
                          : std::to_string(section.changes.size()) +
                                (section.changes.size() == 1 ? " change" : " changes");
    return section;
}

DiffSection CompareItems(const char* title, const char* noun, const std::vector<Item>& a,
                         const std::vector<Item>& b, const InternedText& texts,
                         const Correspondence& correspondence) {
    DiffSection section{title, "", {}, {}};
    CompareItemList(noun, a, b, texts, correspondence, section);
    section.summary =
        section.changes.empty()
            ? (a.empty() ? "none in either" : "same (" + std::to_string(a.size()) + ")")
            : std::to_string(section.changes.size()) +
                  (section.changes.size() == 1 ? " change" : " changes");
    return section;
}

} // namespace

std::string DescribeSession(const SessionRecord& record) {
    return "scene " + PrintableText(record.run.scene) + ", module " +
           PrintableText(record.run.module) + ", platform " + PrintableText(record.run.platform) +
           (record.endedEarly ? ", ended early" : "");
}

void DiffSection::Add(std::string change, std::string group) {
    groups.resize(changes.size());
    changes.push_back(std::move(change));
    groups.push_back(std::move(group));
}

std::string_view DiffSection::GroupOf(size_t change) const {
    return change < groups.size() ? std::string_view(groups[change]) : std::string_view();
}

size_t TraceDiff::ChangeCount() const {
    size_t count = 0;
    for (const DiffSection& section : sections)
        count += section.changes.size();
    return count;
}

TraceDiff CompareSessions(const SessionRecord& a, const SessionRecord& b,
                          const InternedText& texts) {
    TraceDiff diff;
    diff.described = {DescribeSession(a), DescribeSession(b)};
    diff.partial = PartialCalls(a, b);
    diff.messages = AlignItems(a.messages, b.messages);
    if (!diff.partial)
        diff.calls = AlignItems(a.calls, b.calls);
    const Correspondence correspondence(a, b, texts, diff);

    diff.sections.push_back(CompareMessages(a, b, texts, diff.messages));
    diff.sections.push_back(CompareCalls(a, b, texts, diff));
    diff.sections.push_back(CompareFacts("Views", a.views, b.views, correspondence));
    diff.sections.push_back(CompareFit(a, b, texts, correspondence));
    diff.sections.push_back(
        CompareItems("Menus", "menu item", a.menus, b.menus, texts, correspondence));
    diff.sections.push_back(
        CompareItems("Messages shown", "message shown", a.shown, b.shown, texts, correspondence));
    diff.sections.push_back(CompareItems("Pages opened", "page opened", a.pagesOpened,
                                         b.pagesOpened, texts, correspondence));
    diff.sections.push_back(
        CompareItems("Violations", "violation", a.violations, b.violations, texts, correspondence));
    diff.sections.push_back(CompareBalance(a, b, texts, correspondence));
    diff.sections.push_back(CompareExitStatus(a, b));
    diff.sections.push_back(CompareDocument(a, b, texts, correspondence));
    DescribeOutcome(a, b, correspondence, diff);
    return diff;
}

} // namespace simhost::diff
