// A session trace read for `simhost diff`, from its text: the calls placed in the messages they
// were made in, and a trace of the wrong shape refused with where and why, in the words a user
// reads after "not a session trace: ".
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "simhost/diff/session_reader.h"

namespace simhost_self {
namespace {

// The smallest whole trace: a call before any message, two messages of one call each (the
// second's first call is its only one), an object, a menu item.
const std::string kTrace = R"({"format": "simhost-session-trace", "version": 2,
  "run": {"scene": "s", "module": "m", "platform": "linux"},
  "messages": [{"caller": "SP Interface", "selector": "Startup", "result": 0, "firstCall": 2},
               {"caller": "SP Interface", "selector": "Shutdown", "result": 0, "firstCall": 3}],
  "callCount": 3,
  "calls": [{"seq": 1, "suite": "s", "op": "A", "passed": {}, "written": {}, "result": 0},
            {"seq": 2, "suite": "s", "op": "B", "passed": {}, "written": {}, "result": 0},
            {"seq": 3, "suite": "s", "op": "C", "passed": {}, "written": {}, "result": 0}],
  "callsOmitted": null,
  "window": [0, 0, 10, 10], "zoomLimits": [0.1, 10], "before": {"zoom": 1}, "after": {"zoom": 1},
  "document": {"objectCount": 1, "objectsOmitted": 0,
               "objects": [[1, 0, "group", "g", [0, 0, 1, 1], 1]]},
  "menus": [{"path": "View/Snugview", "enabled": true}],
  "fit": null, "shown": [], "pagesOpened": [], "violations": [],
  "balance": {"ok": true, "problems": []}, "exitStatus": 0, "ended": "normally"})";

// The trace with one piece of its text replaced.
std::string Edited(const std::string& from, const std::string& to) {
    std::string text = kTrace;
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

TEST(SessionReader, PlacesEachCallInTheMessageItWasMadeIn) {
    simhost::InternedText texts;

    const simhost::diff::SessionReadResult read =
        simhost::diff::ReadSessionTraceText(kTrace, texts);

    ASSERT_TRUE(read.record) << read.error;
    const simhost::diff::SessionRecord& record = *read.record;
    EXPECT_EQ(record.messageNames,
              (std::vector<std::string>{"SP Interface / Startup", "SP Interface / Shutdown"}));
    std::vector<uint32_t> places;
    for (const simhost::diff::CallPlace& place : record.places)
        places.push_back(place.message);
    EXPECT_EQ(places, (std::vector<uint32_t>{simhost::diff::kOutsideMessages, 0, 1}));
    EXPECT_EQ(record.CallIndex(3), 2u);
    EXPECT_FALSE(record.CallIndex(4));
    EXPECT_FALSE(record.endedEarly);
    EXPECT_FALSE(record.callsOmitted);
    EXPECT_EQ(record.callCount, 3u);
}

// A link to no call is null, as a violation the host found outside any call has.
TEST(SessionReader, ReadsALinkToNoCall) {
    simhost::InternedText texts;

    const simhost::diff::SessionReadResult read = simhost::diff::ReadSessionTraceText(
        Edited(R"("violations": [])", R"("violations": [{"text": "v", "call": null}])"), texts);

    ASSERT_TRUE(read.record) << read.error;
    ASSERT_EQ(read.record->violations.size(), 1u);
    ASSERT_EQ(read.record->violations[0].links.size(), 1u);
    EXPECT_EQ(read.record->violations[0].links[0].target, simhost::diff::kNoLink);
}

TEST(SessionReader, ASessionThatEndedEarlySaysSo) {
    simhost::InternedText texts;

    // The message it ended in has no answer.
    std::string endedEarly = Edited(R"("normally")", R"("early")");
    const std::string answered = R"("selector": "Shutdown", "result": 0)";
    endedEarly.replace(endedEarly.find(answered), answered.size(),
                       R"("selector": "Shutdown", "result": null)");
    const simhost::diff::SessionReadResult early =
        simhost::diff::ReadSessionTraceText(endedEarly, texts);
    const simhost::diff::SessionReadResult unsaid =
        simhost::diff::ReadSessionTraceText(Edited(R"(, "ended": "normally")", ""), texts);

    ASSERT_TRUE(early.record) << early.error;
    EXPECT_TRUE(early.record->endedEarly);
    ASSERT_TRUE(unsaid.record) << unsaid.error;
    EXPECT_FALSE(unsaid.record->endedEarly);
}

struct Refused {
    const char* name;
    const char* from; // replaced in the trace
    const char* to;
    const char* error; // after "not a session trace: "

    friend void PrintTo(const Refused& c, std::ostream* out) { *out << c.name; }
};

const Refused kRefused[] = {
    {"EndedNeitherWay", R"("normally")", R"("sometimes")",
     R"(at /ended: expected "normally" or "early", found "sometimes")"},
    {"CallsOutOfOrder", R"("seq": 3)", R"("seq": 2)",
     "at /calls/2/seq: the calls are out of order: 2 after 2"},
    {"CallSeqBelowZero", R"("seq": 1)", R"("seq": -1)",
     "at /calls/0/seq: expected a whole number from 0, found -1"},
    {"InjectedNotABoolean", R"("op": "B",)", R"("op": "B", "injected": 1,)",
     "at /calls/1/injected: expected true or false, found a whole number"},
    // Two messages may start at one call (the first made none); never one before another.
    {"MessagesOutOfOrder", R"("firstCall": 3)", R"("firstCall": 1)",
     "at /messages/1/firstCall: the messages are out of order: 1 after 2"},
    {"MessageWithoutCaller", R"("caller": "SP Interface", "selector": "Startup")",
     R"("selector": "Startup")", "at /messages/0/caller: expected a string, found nothing"},
    {"ObjectAnEmptyList", R"([[1, 0, "group", "g", [0, 0, 1, 1], 1]])", "[[]]",
     "at /document/objects/0: expected [id, parent, kind, name, bounds, flags], found an empty "
     "list"},
    {"OmittedWithoutCount", R"("callsOmitted": null)", R"("callsOmitted": {"from": 1, "to": 2})",
     "at /callsOmitted/count: expected a whole number, found nothing"},
    {"MenuNotEnabledOrNot", R"("enabled": true)", R"("enabled": "yes")",
     "at /menus/0/enabled: expected true or false, found a string"},
    {"BalanceProblemNotText", R"("problems": [])", R"("problems": [7])",
     "at /balance/problems/0: expected a string, found a whole number"},
    {"ViolationCallNotALink", R"("violations": [])",
     R"("violations": [{"text": "v", "call": 1.5}])",
     "at /violations/0/call: expected a whole number, found a number"},
    {"RunWithoutPlatform", R"(, "platform": "linux")", "",
     "at /run/platform: expected a string, found nothing"},
};

class SessionReaderRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(SessionReaderRefuses, SayingWhereAndWhy) {
    const Refused& c = GetParam();
    simhost::InternedText texts;

    const simhost::diff::SessionReadResult read =
        simhost::diff::ReadSessionTraceText(Edited(c.from, c.to), texts);

    EXPECT_FALSE(read.record);
    EXPECT_EQ(read.error, std::string("not a session trace: ") + c.error);
}

INSTANTIATE_TEST_SUITE_P(Traces, SessionReaderRefuses, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<Refused>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace simhost_self
