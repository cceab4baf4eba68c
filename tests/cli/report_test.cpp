// `simhost run --trace` and `--html`: the files hold the session, a name that could end the
// page's script element cannot, and a run that cannot start or cannot write leaves no report.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "cli_support.h"
#include "simhost/json/json_string.h"

namespace cli_testing {
namespace {

std::string Example(const char* name) {
    return std::string(CLI_EXAMPLES_DIR) + "/" + name;
}

size_t Count(const std::string& text, const std::string& part) {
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
        RunSimhost({"run", Example("clipped-artwork.json"), "--trace", trace}, "trace");

    ASSERT_EQ(run.status(), 0) << run.output;
    EXPECT_NE(run.output.find("Trace " + trace), std::string::npos) << run.output;
    const std::string text = ReadWholeFile(trace);
    // What differs between runs by nature sits apart from the session, under "run".
    EXPECT_EQ(text.rfind("{\"format\":\"simhost-session-trace\",\"version\":2,\"run\":{\"scene\":" +
                             simhost::JsonString(Example("clipped-artwork.json")) + ",\"module\":",
                         0),
              0u)
        << text;
#ifdef _WIN32
    EXPECT_NE(text.find(",\"platform\":\"windows\"},\"window\":"), std::string::npos);
#else
    EXPECT_NE(text.find(",\"platform\":\"linux\"},\"window\":"), std::string::npos);
#endif
    // The mask's bounds went into the union and the view was centred on them.
    EXPECT_NE(text.find("\"measured\":[100.0,300.0,400.0,100.0],"), std::string::npos);
    EXPECT_NE(text.find("\"center\":{\"point\":[250.0,200.0],"), std::string::npos);
    EXPECT_NE(
        text.find("\"op\":\"ViewSetCenter\",\"passed\":{\"center\":{\"point\":[250.0,200.0]}}"),
        std::string::npos);
    EXPECT_NE(text.find("\"exitStatus\":0}"), std::string::npos);
}

TEST(RunReport, TheHtmlReportEmbedsTheTraceAndItsScript) {
    const std::string html = ScratchPath("clipped.html");
    const ProgramRun run =
        RunSimhost({"run", Example("clipped-artwork.json"), "--html", html}, "html");

    ASSERT_EQ(run.status(), 0) << run.output;
    const std::string page = ReadWholeFile(html);
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("<script type=\"application/json\" id=\"trace\">{\"format\":"),
              std::string::npos);
    EXPECT_EQ(page.find("@TRACE@"), std::string::npos);
    EXPECT_EQ(page.find("@SCRIPT@"), std::string::npos);
    EXPECT_EQ(Count(page, "<script"), 2u);
    EXPECT_EQ(Count(page, "</script>"), 2u);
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
    EXPECT_EQ(Count(page, "</script>"), 2u);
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
    std::vector<std::string> arguments{"run", Example("clipped-artwork.json"), c.option, target};
    if (c.moduleMissing)
        arguments.insert(arguments.begin() + 1, {"--module", ScratchPath("no-such-module")});
    const ProgramRun run = RunSimhost(arguments, c.name);

    EXPECT_EQ(run.status(), 2) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_FALSE(Exists(target));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoReport,
    ::testing::Values(
        UnwrittenCase{"HtmlInAMissingFolder", "--html", false, "cannot write the HTML report"},
        UnwrittenCase{"TraceInAMissingFolder", "--trace", false, "cannot write the trace"},
        UnwrittenCase{"HtmlOfAModuleThatCannotLoad", "--html", true, "simhost: "},
        UnwrittenCase{"TraceOfAModuleThatCannotLoad", "--trace", true, "simhost: "}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace cli_testing
