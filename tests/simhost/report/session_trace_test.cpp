// The session trace written as the session goes: the file reads as a whole trace after every
// host call the module makes (the first ones of a message at once, later ones within a block),
// says that the session ended early until it is finished, and the report keeps the first and
// the last of many calls.
#include <fstream>
#include <optional>
#include <sstream>

#include "simhost/diff/value_text.h"
#include "simhost/json/json_tree.h"
#include "simhost/report/session_trace.h"
#include "tests/simhost/support/simhost_fixture.h"
#include "tests/support/scratch_files.h"

namespace simhost_self {
namespace {

using simhost::JsonTree;
using simhost::JsonType;
using simhost::JsonValue;
using simhost::diff::PlainText;
using Form = simhost::SessionTraceWriter::Form;

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The trace a file holds, the data of a report page included; nothing when it does not parse.
// Read into the compact tree that reads traces for the comparison: these tests read a growing
// trace hundreds of times, and a tree of general-purpose values would cost most of their time
// (under memcheck most of the simulated host's tests' time).
std::optional<JsonTree> ReadTrace(const std::string& path, Form form) {
    std::string text = ReadText(path);
    if (form == Form::Report) {
        const std::string open = "<script type=\"application/json\" id=\"trace\">";
        const size_t from = text.find(open);
        const size_t to = text.find("</script>", from);
        if (from == std::string::npos || to == std::string::npos)
            return std::nullopt;
        text = text.substr(from + open.size(), to - from - open.size());
    }
    simhost::JsonError error;
    return JsonTree::Parse(text, error);
}

class LiveTrace : public BareHost {
protected:
    void SetUp() override {
        math = Acquire<RealMathSuite>("AI Real Math Suite", 5);
        input.scene = "scene.json";
        input.module = "module";
        input.before = host.view();
    }

    // The trace of one more host call.
    void Call() {
        const RealRect a{0, 10, 10, 0};
        RealRect out{};
        ASSERT_EQ(math->MathUniteRects(&a, &a, &out), 0);
    }

    std::string Path(const char* name) const {
        return test_files::ProcessScratchPath(std::string("live-trace-") + name);
    }

    const RealMathSuite* math = nullptr;
    simhost::SessionTraceInput input;
};

// The calls in a file that reads as the trace of a session that ended early, in order from the
// first; -1 when it is not such a trace.
long ListedCalls(const std::optional<JsonTree>& read) {
    if (!read)
        return -1;
    const JsonValue trace = read->root();
    if (trace["ended"].text() != "early" || !trace["calls"].is(JsonType::Array))
        return -1;
    int64_t expected = 2; // the acquisition of the suite came first
    for (const JsonValue call : trace["calls"].elements()) {
        if (!call["seq"].is(JsonType::Integer) || call["seq"].integer() != expected++)
            return -1;
    }
    const auto listed = static_cast<long>(trace["calls"].size());
    if (!trace["callCount"].is(JsonType::Integer) || trace["callCount"].integer() != listed + 1)
        return -1;
    return listed;
}

TEST_F(LiveTrace, ReadsAsATraceThatEndedEarlyAfterEveryCallThenAsTheWholeSession) {
    const std::string path = Path("trace.json");
    simhost::SessionTraceWriter writer(host, input, Form::Trace);
    ASSERT_TRUE(writer.Open(path));
    EXPECT_EQ(ListedCalls(ReadTrace(path, Form::Trace)), 0);

    // The first calls of a message are in the file as soon as they are made.
    constexpr long kOneByOne = 256;
    for (long made = 1; made <= kOneByOne; ++made) {
        Call();
        ASSERT_EQ(ListedCalls(ReadTrace(path, Form::Trace)), made);
    }
    // Later ones in blocks of 64 KB, some 350 of these calls: the file always reads whole.
    constexpr long kCalls = 2000;
    long listed = kOneByOne;
    bool grew = false;
    for (long made = kOneByOne + 1; made <= kCalls; ++made) {
        Call();
        if (made % 250 != 0)
            continue;
        const long now = ListedCalls(ReadTrace(path, Form::Trace));
        ASSERT_GE(now, listed) << "after " << made << " calls";
        ASSERT_GE(now, made - 500) << "after " << made << " calls";
        grew = grew || now > kOneByOne;
        listed = now;
    }
    EXPECT_TRUE(grew);

    input.exitStatus = 3;
    input.balance.problems = {"a problem"};
    input.balance.ok = false;
    ASSERT_TRUE(writer.Finish());
    const std::optional<JsonTree> read = ReadTrace(path, Form::Trace);
    ASSERT_TRUE(read);
    const JsonValue whole = read->root();
    EXPECT_EQ(PlainText(whole["ended"]), "\"normally\"");
    EXPECT_EQ(ListedCalls(read), -1);
    ASSERT_EQ(whole["calls"].size(), kCalls);
    JsonValue last;
    for (const JsonValue call : whole["calls"].elements())
        last = call;
    EXPECT_EQ(PlainText(last["seq"]), std::to_string(kCalls + 1));
    EXPECT_EQ(PlainText(whole["exitStatus"]), "3");
    EXPECT_EQ(PlainText(whole["balance"]), R"({"ok": false, "problems": ["a problem"]})");
}

// The document, more than one block of the file, is written whole before the first message; the
// end written last, shorter than the one before it, leaves nothing of that after it.
TEST_F(LiveTrace, HoldsTheDocumentFromTheStartAndEndsWhereTheSessionDoes) {
    constexpr int kObjects = 3000;
    for (int i = 0; i < kObjects; ++i)
        host.document().AddPath("path " + std::to_string(i), {0, 10, 10, 0});
    const std::string path = Path("document.json");
    simhost::SessionTraceWriter writer(host, input, Form::Trace);
    ASSERT_TRUE(writer.Open(path));
    const std::optional<JsonTree> begun = ReadTrace(path, Form::Trace);
    EXPECT_EQ(ListedCalls(begun), 0);
    ASSERT_TRUE(begun);
    const JsonValue objects = begun->root()["document"]["objects"];
    ASSERT_EQ(objects.size(), static_cast<size_t>(kObjects));
    int i = 0;
    for (const JsonValue object : objects.elements()) {
        ASSERT_EQ(PlainText(object), "[" + std::to_string(i + 1) + ", 0, \"path\", \"path " +
                                         std::to_string(i) + "\", [0, 10, 10, 0], 0]");
        ++i;
    }

    ASSERT_TRUE(writer.Finish());
    const std::string text = ReadText(path);
    EXPECT_EQ(text.substr(text.size() - 2), "}\n");
    const std::optional<JsonTree> ended = ReadTrace(path, Form::Trace);
    ASSERT_TRUE(ended);
    EXPECT_EQ(PlainText(ended->root()["document"]), PlainText(begun->root()["document"]));
}

TEST_F(LiveTrace, TheReportKeepsTheFirstAndTheLastCallsOfMany) {
    const std::string path = Path("report.html");
    simhost::SessionTraceWriter writer(host, input, Form::Report);
    ASSERT_TRUE(writer.Open(path));
    constexpr uint64_t kCalls = 12345;
    for (uint64_t made = 1; made <= kCalls; ++made)
        Call();
    // Past the first half the report holds what it had: a page all the same.
    const std::optional<JsonTree> sofar = ReadTrace(path, Form::Report);
    ASSERT_TRUE(sofar);
    ASSERT_TRUE(sofar->root().is(JsonType::Object));
    EXPECT_EQ(PlainText(sofar->root()["ended"]), "\"early\"");

    ASSERT_TRUE(writer.Finish());
    const std::optional<JsonTree> read = ReadTrace(path, Form::Report);
    ASSERT_TRUE(read);
    const JsonValue report = read->root();
    ASSERT_TRUE(report.is(JsonType::Object));
    ASSERT_EQ(report["calls"].size(), 10000u);
    // The suite's acquisition is call 1, before the trace began; the calls made here 2 to 12346:
    // the first 5000 of them, then the last 5000.
    int64_t i = 0;
    for (const JsonValue call : report["calls"].elements()) {
        ASSERT_EQ(PlainText(call["seq"]), std::to_string(i < 5000 ? i + 2 : i + 2347)) << i;
        ++i;
    }
    EXPECT_EQ(PlainText(report["callCount"]), std::to_string(kCalls + 1));
    EXPECT_EQ(PlainText(report["callsOmitted"]), R"({"count": 2345, "from": 5002, "to": 7346})");
    EXPECT_EQ(PlainText(report["ended"]), "\"normally\"");
}

} // namespace
} // namespace simhost_self
