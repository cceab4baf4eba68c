// What changed between two sessions of a module: section by section (messages, host calls, the
// views, the fit, menus, what was shown and opened, violations, the balance, the exit status, the
// document they ran on), every change as one line, and the host calls of both lined up.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "simhost/diff/item_alignment.h"
#include "simhost/diff/session_record.h"
#include "simhost/text/interned_text.h"

namespace simhost::diff {

struct DiffSection {
    std::string title;   // "Calls"
    std::string summary; // "254 in A, 255 in B: 1 added" or "same (254)"
    std::vector<std::string> changes;
    // Beside changes, the group a change is counted in ("calls removed during message 1 SP
    // Interface / Startup: SuiteAcquire"), so that a hundred alike read as one line; "" (or
    // past the end) for a change that stands alone.
    std::vector<std::string> groups;

    void Add(std::string change, std::string group);
    std::string_view GroupOf(size_t change) const;
};

// What a user of the module saw at the end of a session, row by row ("final view", "fit",
// "menus", ...): empty change for the same in both, with same saying what it is.
struct OutcomeRow {
    std::string what;
    std::string same;   // "same (ok)"
    std::string change; // "zoom: 0.97 -> 1; visible: ..."
};

struct TraceDiff {
    std::array<std::string, 2> described; // "scene S, module M, platform linux"
    // "Scene: the same in both (5 objects)" or "Scenes differ: ..."
    std::string scene;
    bool scenesDiffer = false;
    std::vector<OutcomeRow> outcome;
    std::vector<DiffSection> sections;
    ItemAlignment calls; // empty when a trace is partial
    ItemAlignment messages;
    // Why the calls could not be compared: a trace that lists only some of them.
    std::optional<std::string> partial;

    size_t ChangeCount() const;
};

TraceDiff CompareSessions(const SessionRecord& a, const SessionRecord& b,
                          const InternedText& texts);

// "scene S, module M, platform linux"
std::string DescribeSession(const SessionRecord& record);

} // namespace simhost::diff
