// The session trace written as the session goes: the file reads as a whole trace after every
// host call the module makes (the first ones of a message at once, later ones within a block),
// says that the session ended early until it is finished, and the report keeps the first and
// the last of many calls.
#include <fstream>
#include <sstream>

#include "simhost/json/json_document.h"

#include "simhost/report/session_trace.h"
#include "tests/simhost/support/simhost_fixture.h"
#include "tests/support/scratch_files.h"

namespace simhost_self {
namespace {

using simhost::Json;
using Form = simhost::SessionTraceWriter::Form;

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The trace a file holds, the data of a report page included; null when it does not parse.
Json ReadTrace(const std::string& path, Form form) {
    std::string text = ReadText(path);
    if (form == Form::Report) {
        const std::string open = "<script type=\"application/json\" id=\"trace\">";
        const size_t from = text.find(open);
        const size_t to = text.find("</script>", from);
        if (from == std::string::npos || to == std::string::npos)
            return nullptr;
        text = text.substr(from + open.size(), to - from - open.size());
    }
    return Json::parse(text, nullptr, false);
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
long ListedCalls(const Json& trace) {
    if (!trace.is_object() || trace["ended"] != "early" || !trace["calls"].is_array())
        return -1;
    const Json& calls = trace["calls"];
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i]["seq"] != i + 2) // the acquisition of the suite came first
            return -1;
    }
    if (trace["callCount"] != calls.size() + 1)
        return -1;
    return static_cast<long>(calls.size());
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
    const Json whole = ReadTrace(path, Form::Trace);
    EXPECT_EQ(whole["ended"], "normally");
    EXPECT_EQ(ListedCalls(whole), -1);
    EXPECT_EQ(whole["calls"].size(), kCalls);
    EXPECT_EQ(whole["calls"].back()["seq"], kCalls + 1);
    EXPECT_EQ(whole["exitStatus"], 3);
    EXPECT_EQ(whole["balance"], Json::parse(R"({"ok": false, "problems": ["a problem"]})"));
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
    const Json begun = ReadTrace(path, Form::Trace);
    EXPECT_EQ(ListedCalls(begun), 0);
    const Json& objects = begun["document"]["objects"];
    ASSERT_EQ(objects.size(), static_cast<size_t>(kObjects));
    for (int i = 0; i < kObjects; ++i)
        ASSERT_EQ(objects[i], Json::parse("[" + std::to_string(i + 1) + ", 0, \"path\", \"path " +
                                          std::to_string(i) + "\", [0, 10, 10, 0], 0]"));

    ASSERT_TRUE(writer.Finish());
    const std::string text = ReadText(path);
    EXPECT_EQ(text.substr(text.size() - 2), "}\n");
    EXPECT_EQ(ReadTrace(path, Form::Trace)["document"], begun["document"]);
}

TEST_F(LiveTrace, TheReportKeepsTheFirstAndTheLastCallsOfMany) {
    const std::string path = Path("report.html");
    simhost::SessionTraceWriter writer(host, input, Form::Report);
    ASSERT_TRUE(writer.Open(path));
    constexpr uint64_t kCalls = 12345;
    for (uint64_t made = 1; made <= kCalls; ++made)
        Call();
    // Past the first half the report holds what it had: a page all the same.
    const Json sofar = ReadTrace(path, Form::Report);
    ASSERT_TRUE(sofar.is_object());
    EXPECT_EQ(sofar["ended"], "early");

    ASSERT_TRUE(writer.Finish());
    const Json report = ReadTrace(path, Form::Report);
    ASSERT_TRUE(report.is_object());
    const Json& calls = report["calls"];
    ASSERT_EQ(calls.size(), 10000u);
    // The suite's acquisition is call 1, before the trace began; the calls made here 2 to 12346:
    // the first 5000 of them, then the last 5000.
    for (size_t i = 0; i < 5000; ++i)
        ASSERT_EQ(calls[i]["seq"], i + 2) << i;
    for (size_t i = 5000; i < 10000; ++i)
        ASSERT_EQ(calls[i]["seq"], i + 2347) << i;
    EXPECT_EQ(report["callCount"], kCalls + 1);
    EXPECT_EQ(report["callsOmitted"], Json::parse(R"({"count": 2345, "from": 5002, "to": 7346})"));
    EXPECT_EQ(report["ended"], "normally");
}

} // namespace
} // namespace simhost_self
