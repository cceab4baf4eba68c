// The smaller sections compared: facts by path, lists of items (menus, what was shown, pages,
// violations, balance problems, the fit's targets), the fit, the balance and the art lists.
#include <map>
#include <unordered_map>

#include "simhost/diff/call_key.h"
#include "simhost/diff/diff_sections.h"
#include "simhost/diff/value_text.h"

namespace simhost::diff {

namespace {

std::string FactChange(const Fact& a, const Fact& b, const Correspondence& correspondence) {
    if (a.link && b.link) {
        if (correspondence.Linked(*a.link, *b.link))
            return {};
        if (a.link->target == kNoLink || b.link->target == kNoLink)
            return a.path + ": " + LinkText(*a.link) + " -> " + LinkText(*b.link);
        return a.path + ": " + correspondence.Mismatch(*a.link, *b.link);
    }
    if (a.text == b.text)
        return {};
    return a.path + ": " + Shorten(a.text) + " -> " + Shorten(b.text);
}

// An item's key as a line: a fit target's values as "name value, ...", any other as it is.
std::string ItemText(const InternedText& texts, const Item& item) {
    const std::string_view key = texts.Text(item.key);
    if (key.find(kNameSeparator) != std::string_view::npos)
        return ValuesLine(key);
    return Shorten(key);
}

void LinkChanges(const std::string& what, const Item& a, const Item& b,
                 const Correspondence& correspondence, std::vector<std::string>& changes) {
    for (const Link& linkA : a.links) {
        for (const Link& linkB : b.links) {
            if (std::string_view(linkA.name) != linkB.name || correspondence.Linked(linkA, linkB))
                continue;
            changes.push_back(what + ": " + linkA.name + " " +
                              correspondence.Mismatch(linkA, linkB));
        }
    }
}

std::string ArtListChange(const ArtListLife& a, const ArtListLife& b) {
    const std::string list =
        a.role + " (made by " + a.madeByOperation + " #" + std::to_string(a.madeBy) + ")";
    if (a.releasedBy && !b.releasedBy)
        return list + " leaked in B: given back by #" + std::to_string(*a.releasedBy) +
               " in A, never in B";
    if (!a.releasedBy && b.releasedBy)
        return list + " leaked in A: never given back in A, given back by #" +
               std::to_string(*b.releasedBy) + " in B";
    return {};
}

// "menu items", "messages shown", "objects".
std::string Plural(const std::string& noun) {
    const size_t space = noun.find(' ');
    if (space != std::string::npos && (noun.ends_with(" shown") || noun.ends_with(" opened")))
        return noun.substr(0, space) + "s" + noun.substr(space);
    return noun + "s";
}

std::string ChangeSummary(size_t changes, const std::string& same) {
    if (changes == 0)
        return same;
    return std::to_string(changes) + (changes == 1 ? " change" : " changes");
}

} // namespace

DiffSection CompareFacts(const char* title, const std::vector<Fact>& a, const std::vector<Fact>& b,
                         const Correspondence& correspondence) {
    DiffSection section{title, "", {}, {}};
    std::map<std::string_view, const Fact*> onlyInB;
    for (const Fact& fact : b)
        onlyInB.emplace(fact.path, &fact);
    for (const Fact& fact : a) {
        const auto found = onlyInB.find(fact.path);
        if (found == onlyInB.end()) {
            section.changes.push_back(fact.path + ": " + Shorten(fact.text) + " -> none");
            continue;
        }
        std::string change = FactChange(fact, *found->second, correspondence);
        if (!change.empty())
            section.changes.push_back(std::move(change));
        onlyInB.erase(found);
    }
    for (const Fact& fact : b) {
        if (onlyInB.count(fact.path) != 0)
            section.changes.push_back(fact.path + ": none -> " + Shorten(fact.text));
    }
    section.summary = ChangeSummary(section.changes.size(), "same");
    return section;
}

void CompareItemList(const char* noun, const std::vector<Item>& a, const std::vector<Item>& b,
                     const InternedText& texts, const Correspondence& correspondence,
                     DiffSection& section) {
    const ItemAlignment alignment = AlignItems(a, b);
    std::vector<std::string>& changes = section.changes;
    const std::string name = noun;
    const std::string many = Plural(name);
    for (const Row& row : alignment.rows) {
        const Item* inA = row.a != kNone ? &a[static_cast<size_t>(row.a)] : nullptr;
        const Item* inB = row.b != kNone ? &b[static_cast<size_t>(row.b)] : nullptr;
        switch (row.kind) {
        case RowKind::Same:
            LinkChanges(NamedValue(name, Shorten(texts.Text(inA->identity))), *inA, *inB,
                        correspondence, changes);
            break;
        case RowKind::Changed: {
            const std::string what = NamedValue(name, Shorten(texts.Text(inA->identity)));
            const std::string_view keyA = texts.Text(inA->key);
            const std::string_view keyB = texts.Text(inB->key);
            if (keyA.find(kNameSeparator) == std::string_view::npos) {
                section.Add(what + ": " + Shorten(keyA) + " -> " + Shorten(keyB),
                            many + " changed");
            } else {
                std::vector<std::string> parts;
                ValueChanges("", keyA, keyB, parts);
                std::string line = what + ":";
                for (const std::string& part : parts)
                    line.append(line.back() == ':' ? " " : "; ").append(part);
                section.Add(line, many + " changed");
            }
            LinkChanges(what, *inA, *inB, correspondence, changes);
            break;
        }
        case RowKind::Added:
            section.Add(name + " added: " + ItemText(texts, *inB), many + " added");
            break;
        case RowKind::Removed:
            section.Add(name + " removed: " + ItemText(texts, *inA), many + " removed");
            break;
        case RowKind::MovedHere:
            section.Add(name + " moved: " + ItemText(texts, *inB) + ", " +
                            std::to_string(row.a + 1) + " in A -> " + std::to_string(row.b + 1) +
                            " in B",
                        many + " moved");
            break;
        case RowKind::MovedAway:
            break;
        }
    }
}

DiffSection CompareFit(const SessionRecord& a, const SessionRecord& b, const InternedText& texts,
                       const Correspondence& correspondence) {
    DiffSection section{"Fit", "", {}, {}};
    if (!a.fitRead || !b.fitRead) {
        if (a.fitRead != b.fitRead)
            section.changes.push_back(a.fitRead ? "the fit was read in A only: in B no menu "
                                                  "message asked for the selection"
                                                : "the fit was read in B only: in A no menu "
                                                  "message asked for the selection");
        section.summary = ChangeSummary(section.changes.size(), "none in either");
        return section;
    }
    section.changes = CompareFacts("Fit", a.fit, b.fit, correspondence).changes;
    CompareItemList("target", a.targets, b.targets, texts, correspondence, section);
    section.summary = ChangeSummary(section.changes.size(),
                                    "same (" + std::to_string(a.targets.size()) +
                                        (a.targets.size() == 1 ? " target)" : " targets)"));
    return section;
}

DiffSection CompareBalance(const SessionRecord& a, const SessionRecord& b,
                           const InternedText& texts, const Correspondence& correspondence) {
    DiffSection section{"Balance", "", {}, {}};
    if (a.balanceOk != b.balanceOk)
        section.changes.push_back(std::string("balance at the end ") +
                                  (a.balanceOk ? "ok -> broken" : "broken -> ok"));
    CompareItemList("problem", a.balanceProblems, b.balanceProblems, texts, correspondence,
                    section);
    if (correspondence.CallsAligned()) {
        std::unordered_map<std::string_view, const ArtListLife*> inB;
        for (const ArtListLife& life : b.artLists)
            inB.emplace(life.role, &life);
        for (const ArtListLife& life : a.artLists) {
            const auto found = inB.find(life.role);
            if (found == inB.end())
                continue;
            std::string change = ArtListChange(life, *found->second);
            if (!change.empty())
                section.changes.push_back(std::move(change));
        }
    }
    section.summary = ChangeSummary(section.changes.size(),
                                    std::string("same (") + (a.balanceOk ? "ok" : "broken") + ")");
    return section;
}

} // namespace simhost::diff
