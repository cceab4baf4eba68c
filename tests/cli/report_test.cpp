// `simhost run --trace` and `--html`: the files hold the session, a name that could end the
// page's script element cannot, a run that cannot start or cannot write leaves no report, and a
// session that ends early leaves a trace of what happened up to then.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>

#include "cli_support.h"
#include "simhost/json/json_string.h"
#include "trace_edits.h"

namespace cli_testing {
namespace {

std::string ExampleFile(const char* name) {
    return std::string(CLI_EXAMPLES_DIR) + "/" + name;
}

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

bool Exists(const std::string& path) {
    return std::ifstream(path).good();
}

TEST(RunReport, TheTraceHoldsTheFitAndEveryCall) {
    const std::string trace = ScratchPath("clipped.trace.json");
    const ProgramRun run =
        RunSimhost({"run", ExampleFile("clipped-artwork.json"), "--trace", trace}, "trace");

    ASSERT_EQ(run.status(), 0) << run.output;
    EXPECT_NE(run.output.find("Trace " + trace), std::string::npos) << run.output;
    const std::string text = ReadWholeFile(trace);
    // What differs between runs by nature sits apart from the session, under "run".
    EXPECT_EQ(text.rfind("{\n  \"format\": \"simhost-session-trace\",\n  \"version\": 2,\n  "
                         "\"run\": {\"scene\": " +
                             simhost::JsonString(ExampleFile("clipped-artwork.json")) +
                             ", \"module\": ",
                         0),
              0u)
        << text;
#ifdef _WIN32
    EXPECT_NE(text.find(", \"platform\": \"windows\"},\n  \"window\": "), std::string::npos);
#else
    EXPECT_NE(text.find(", \"platform\": \"linux\"},\n  \"window\": "), std::string::npos);
#endif
    // The mask's bounds went into the union and the view was centred on them.
    EXPECT_NE(text.find("\"measured\": [100.0, 300.0, 400.0, 100.0], "), std::string::npos);
    EXPECT_NE(text.find("\n    \"center\": {\"point\": [250.0, 200.0], "), std::string::npos);
    EXPECT_NE(text.find("\"op\": \"ViewSetCenter\", \"passed\": {\"center\": {\"point\": [250.0, "
                        "200.0]}}"),
              std::string::npos);
    EXPECT_NE(text.find(",\n  \"ended\": \"normally\",\n  \"exitStatus\": 0\n}\n"),
              std::string::npos);
}

TEST(RunReport, TheHtmlReportEmbedsTheTraceAndItsScript) {
    const std::string html = ScratchPath("clipped.html");
    const ProgramRun run =
        RunSimhost({"run", ExampleFile("clipped-artwork.json"), "--html", html}, "html");

    ASSERT_EQ(run.status(), 0) << run.output;
    const std::string page = ReadWholeFile(html);
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("<script type=\"application/json\" id=\"trace\">{\n  \"format\": "),
              std::string::npos);
    EXPECT_EQ(page.find("@TRACE@"), std::string::npos);
    EXPECT_EQ(page.find("@SCRIPT@"), std::string::npos);
    EXPECT_EQ(Occurrences(page, "<script"), 2u);
    EXPECT_EQ(Occurrences(page, "</script>"), 2u);
    // Nothing is fetched: the page forbids every source but its own inline script and style.
    EXPECT_NE(page.find("default-src 'none'"), std::string::npos);
}

TEST(RunReport, NamesThatLookLikeMarkupStayInsideTheData) {
    const std::string scene = ScratchPath("markup-names.json");
    WriteWholeFile(scene, R"({"document": {"art": [
        {"kind": "path", "name": "</script><script>alert(1)</script><!--", "targeted": true,
         "bounds": {"left": 0, "top": 10, "right": 10, "bottom": 0}}]}})");
    const std::string html = ScratchPath("markup-names.html");
    const ProgramRun run = RunSimhost({"run", scene, "--html", html}, "markup-names");

    ASSERT_EQ(run.status(), 0) << run.output;
    const std::string page = ReadWholeFile(html);
    EXPECT_EQ(Occurrences(page, "</script>"), 2u);
    EXPECT_EQ(page.find("<!--"), std::string::npos);
    EXPECT_NE(page.find("\\u003c/script>\\u003cscript>alert(1)"), std::string::npos);
}

struct UnwrittenCase {
    const char* name;
    const char* option;
    bool moduleMissing;
    const char* message;
};

void PrintTo(const UnwrittenCase& c, std::ostream* out) {
    *out << c.name;
}

class NoReport : public ::testing::TestWithParam<UnwrittenCase> {};

TEST_P(NoReport, IsABadRequestAndLeavesNoFile) {
    const UnwrittenCase& c = GetParam();
    const std::string target = c.moduleMissing ? ScratchPath(std::string(c.name) + ".report")
                                               : ScratchPath("no-such-folder/run.report");
    std::remove(target.c_str());
    std::vector<std::string> arguments{"run", ExampleFile("clipped-artwork.json"), c.option,
                                       target};
    if (c.moduleMissing)
        arguments.insert(arguments.begin() + 1, {"--module", ScratchPath("no-such-module")});
    const ProgramRun run = RunSimhost(arguments, c.name);

    EXPECT_EQ(run.status(), 2) << run.output;
    EXPECT_NE(run.output.find(ExpandPlaces(c.message)), std::string::npos) << run.output;
    EXPECT_FALSE(Exists(target));
    // Every path is tried before the session: none of it ran.
    EXPECT_EQ(run.output.find("Start-up"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoReport,
    ::testing::Values(
        UnwrittenCase{"HtmlInAMissingFolder", "--html", false,
                      "simhost: --html: cannot write {scratch}/no-such-folder/run.report: No such "
                      "file or directory\n"},
        UnwrittenCase{"TraceInAMissingFolder", "--trace", false,
                      "simhost: --trace: cannot write {scratch}/no-such-folder/run.report: No "
                      "such file or directory\n"},
        UnwrittenCase{"PictureInAMissingFolder", "--picture", false,
                      "simhost: --picture: cannot write {scratch}/no-such-folder/run.report: No "
                      "such file or directory\n"},
        UnwrittenCase{"HtmlOfAModuleThatCannotLoad", "--html", true, "simhost: "},
        UnwrittenCase{"TraceOfAModuleThatCannotLoad", "--trace", true, "simhost: "}),
    [](const auto& info) { return std::string(info.param.name); });

// A module that ends the session early: in a crash, an abort, by ending the process itself or by
// hanging, in a message with host calls made or before any.
struct EndedEarlyCase {
    const char* name;
    const char* module;
    const char* scene; // "" for the clipped-artwork example
    const char* message;
    bool hangs; // ended at --timeout 2
};

void PrintTo(const EndedEarlyCase& c, std::ostream* out) {
    *out << c.name;
}

// Start-up fails its fourth acquisition, which this module answers by crashing.
constexpr const char* kFourthAcquisitionFails = R"({"document": {"art": [
    {"kind": "path", "name": "p", "targeted": true,
     "bounds": {"left": 0, "top": 10, "right": 10, "bottom": 0}}]},
    "host": {"failCalls": [{"operation": "SuiteAcquire", "nth": 4, "outputs": "not-written"}]}})";

class EndedEarly : public ::testing::TestWithParam<EndedEarlyCase> {};

TEST_P(EndedEarly, LeavesATraceOfEveryCallUpToTheEnd) {
    const EndedEarlyCase& c = GetParam();
    std::string scene = ExampleFile("clipped-artwork.json");
    if (c.scene[0] != '\0') {
        scene = ScratchPath(std::string(c.name) + ".scene.json");
        WriteWholeFile(scene, c.scene);
    }
    const std::string trace = ScratchPath(std::string(c.name) + ".trace.json");
    const std::string html = ScratchPath(std::string(c.name) + ".html");
    std::vector<std::string> arguments{"run",    "--module", c.module, scene,     "--choose",
                                       "Broken", "--html",   html,     "--trace", trace};
    if (c.hangs)
        arguments.insert(arguments.end(), {"--timeout", "2"});
    const ProgramRun run = RunSimhost(arguments, c.name);

    const std::string how = c.hangs ? "hung" : "ended early";
    ASSERT_EQ(run.status(), c.hangs ? 3 : 1) << run.output;
    const size_t end = run.output.find("The session " + how + ": ");
    ASSERT_NE(end, std::string::npos) << run.output;
    // The last host call the parent names ("#4 SuiteAcquire", "the last before it was #9"), or
    // none.
    const std::string endLine = run.output.substr(end, run.output.find('\n', end) - end);
    EXPECT_NE(endLine.find(c.message), std::string::npos) << endLine;
    EXPECT_EQ(PartsOutOfOrder(run.output, {"Cut short: --html " + html +
                                               " holds the session up to where it " + how + "\n",
                                           "Cut short: --trace " + trace +
                                               " holds the session up to where it " + how + "\n"}),
              "")
        << run.output;
    std::smatch last;
    const bool anyCall = std::regex_search(endLine, last, std::regex("#([0-9]+) [A-Za-z]"));
    const Trace written = ReadTrace(trace);
    EXPECT_EQ(written["ended"], "early");
    EXPECT_EQ(written["exitStatus"], 1);
    EXPECT_EQ(written["balance"], Trace::parse(R"({"ok": false, "problems": )"
                                               R"(["not judged: the session ended early"]})"));
    EXPECT_TRUE(written["fit"].is_null());
    // Every call up to the end, the last one the one the parent names.
    const Trace& calls = written["calls"];
    EXPECT_EQ(written["callCount"], calls.size());
    for (size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i]["seq"], i + 1);
    EXPECT_EQ(calls.empty() ? 0 : calls.back()["seq"].get<uint64_t>(),
              anyCall ? std::stoull(last[1]) : 0)
        << run.output;
    // The message the session ended in, without an answer.
    ASSERT_FALSE(written["messages"].empty());
    const Trace& message = written["messages"].back();
    EXPECT_EQ(message["caller"].get<std::string>() + " / " + message["selector"].get<std::string>(),
              c.message);
    EXPECT_TRUE(message["result"].is_null());

    // It reads as a trace, one that ended early.
    const ProgramRun same = RunSimhost({"diff", trace, trace}, std::string(c.name) + "-same");
    EXPECT_EQ(same.status(), 0) << same.output;
    EXPECT_NE(same.output.find(", ended early\nB: "), std::string::npos) << same.output;
    EXPECT_EQ(LastLine(same.output), "Same behaviour");
}

INSTANTIATE_TEST_SUITE_P(
    Modules, EndedEarly,
    ::testing::Values(EndedEarlyCase{"CrashesAfterCallsInStartup", BROKEN_CRASHES_WHEN_REFUSED_FILE,
                                     kFourthAcquisitionFails, "SP Interface / Startup", false},
                      EndedEarlyCase{"CrashesOnANotification", BROKEN_CRASHES_ON_MESSAGE_FILE, "",
                                     "AI Notifier / AI Notify", false},
                      EndedEarlyCase{"Aborts", BROKEN_GARBLES_AND_ABORTS_FILE, "",
                                     "AI Notifier / AI Notify", false},
                      EndedEarlyCase{"EndsTheProcessInStartup", BROKEN_PRINTS_SUCCESS_LINE_FILE, "",
                                     "SP Interface / Startup", false},
                      EndedEarlyCase{"HangsInTheCommand", BROKEN_HANGS_ON_COMMAND_FILE, "",
                                     "AI Menu / AI Go", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The diff of a whole session and one that ended early in its second message: that message has
// no answer, and the messages after it are gone.
TEST(EndedEarlyBesideAWholeSession, TheMessageItEndedInHasNoAnswer) {
    const std::string whole = ScratchPath("whole.trace.json");
    const std::string early = ScratchPath("early.trace.json");
    ASSERT_EQ(
        RunSimhost({"run", "--module", BROKEN_NOTIFIER_FAILS_FILE,
                    ExampleFile("clipped-artwork.json"), "--choose", "Broken", "--trace", whole},
                   "whole")
            .status(),
        1);
    ASSERT_EQ(
        RunSimhost({"run", "--module", BROKEN_CRASHES_ON_MESSAGE_FILE,
                    ExampleFile("clipped-artwork.json"), "--choose", "Broken", "--trace", early},
                   "early")
            .status(),
        1);
    const ProgramRun diff = RunSimhost({"diff", whole, early}, "whole-early");

    EXPECT_EQ(diff.status(), 1) << diff.output;
    const std::string lineA = diff.output.substr(0, diff.output.find('\n'));
    EXPECT_EQ(lineA.find("ended early"), std::string::npos) << lineA;
    EXPECT_EQ(PartsOutOfOrder(diff.output,
                              {"\nB: ", ", ended early\nScene: ", "\nDetails:\nMessages: ",
                               "  message 2 AI Notifier / AI Notify: result 0x42524B4E 'BRKN' -> "
                               "none (the session ended during it)\n",
                               "  problem added: \"not judged: the session ended early\"\n"}),
              "")
        << diff.output;
}

} // namespace
} // namespace cli_testing
