// What changed between two sessions of a module: section by section (messages, host calls, the
// views, the fit, menus, what was shown and opened, violations, the balance, the exit status, the
// document they ran on), every change as one line, and the host calls of both lined up.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "simhost/diff/item_alignment.h"
#include "simhost/diff/session_record.h"
#include "simhost/text/interned_text.h"

namespace simhost::diff {

struct DiffSection {
    std::string title;   // "Calls"
    std::string summary; // "254 in A, 255 in B: 1 added" or "same (254)"
    std::vector<std::string> changes;
};

struct TraceDiff {
    std::array<std::string, 2> described; // "simhost-session-trace version 2, module ..., ..."
    std::vector<DiffSection> sections;
    ItemAlignment calls; // empty when a trace is partial
    ItemAlignment messages;
    // Why the calls could not be compared: a trace that lists only some of them.
    std::optional<std::string> partial;

    size_t ChangeCount() const;
};

TraceDiff CompareSessions(const SessionRecord& a, const SessionRecord& b,
                          const InternedText& texts);

// "simhost-session-trace version 2, module M, scene S, platform linux"
std::string DescribeSession(const SessionRecord& record);

} // namespace simhost::diff
