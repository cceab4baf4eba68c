// A session trace as the comparison reads it: every value already in the form it is compared and
// shown in, handles named by the part they play, lists reduced to items that can be aligned.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "simhost/text/interned_text.h"

namespace simhost::diff {

inline constexpr int64_t kNoLink = -1;

// A link to a host call (its seq) or to a message (its index); not compared as a number, but by
// whether the two ends correspond once the calls are aligned.
enum class LinkKind : uint8_t { Call, Message };
struct Link {
    const char* name; // "call", "firstCall", ...: static text
    LinkKind kind;
    int64_t target; // kNoLink for null
};

// One item of a list the comparison aligns: calls, messages, menu items, violations, ...
// Items with the same key are the same; items with the same identity but another key are one
// item changed rather than one removed and another added.
struct Item {
    uint32_t key;      // interned: everything the item says
    uint32_t identity; // interned: what makes it the same item (a call's operation, a menu path)
    std::vector<Link> links;
};

// A value reached by a path ("after.zoom"), compared with the value at the same path.
struct Fact {
    std::string path;
    std::string text; // for a link, its target as text
    std::optional<Link> link;
};

// What a trace of a session that ended early gives the message it ended in as its result.
inline constexpr const char* kNoAnswer = "none (the session ended during it)";

struct TraceRun {
    std::string scene, module, platform;
};

// A host call, apart from its key (suite, op, passed, written, result) in the Item.
struct CallPlace {
    uint64_t seq;
    uint32_t message; // index into messages, or kOutsideMessages
};
inline constexpr uint32_t kOutsideMessages = UINT32_MAX;

// An art list the host made, and the call that gave it back (if any did).
struct ArtListLife {
    std::string role; // "art list 2"
    uint64_t madeBy;
    std::string madeByOperation;
    std::optional<uint64_t> releasedBy;
};

struct CallsOmitted {
    uint64_t count, from, to;
};

struct SessionRecord {
    std::string format;
    int64_t version = 0;
    TraceRun run;

    std::vector<Fact> views;    // window, zoom limits, the view before and after
    std::vector<Fact> document; // counts
    std::vector<Item> objects;  // the document's objects, by id

    std::vector<Item> menus;
    std::vector<Item> messages;
    std::vector<std::string> messageNames; // "AI Menu / AI Go", by index
    std::vector<uint64_t> messageFirstCalls;

    uint64_t callCount = 0;
    std::vector<Item> calls;
    std::vector<CallPlace> places; // beside calls
    std::optional<CallsOmitted> callsOmitted;
    std::vector<ArtListLife> artLists;

    bool fitRead = false;  // false: no menu message asked for the selection
    std::vector<Fact> fit; // all but the targets
    std::vector<Item> targets;

    std::vector<Item> shown, pagesOpened, violations;
    bool balanceOk = true;
    std::vector<Item> balanceProblems;
    int64_t exitStatus = 0;
    bool endedEarly = false; // the trace is of a session that ended before its end

    // The index of the call of this seq, if the trace lists it.
    std::optional<size_t> CallIndex(uint64_t seq) const;
};

} // namespace simhost::diff
