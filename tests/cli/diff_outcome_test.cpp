// What `simhost diff` says first, as a user reads it: the scene and module of each trace, whether
// the scenes differ, the outcome a user saw row by row, the changes grouped with their counts;
// and the verdict last, whatever became of the page.
#include <gtest/gtest.h>

#include <cstdio>

#include "cli_support.h"
#include "trace_edits.h"

namespace cli_testing {
namespace {

std::string ExampleScene(const std::string& name) {
    return std::string(CLI_EXAMPLES_DIR) + "/" + name;
}

// Every @NAME@ in text replaced by its value.
std::string Filled(std::string text,
                   const std::vector<std::pair<std::string, std::string>>& values) {
    for (const auto& [name, value] : values) {
        for (size_t at = text.find(name); at != std::string::npos;
             at = text.find(name, at + value.size()))
            text.replace(at, name.size(), value);
    }
    return text;
}

struct EndedSession {
    std::string scene, module;
};

struct OutcomeCase {
    const char* name;
    EndedSession a, b;
    std::vector<std::string>
        options; // after the two traces; @PAGE@ is a path that cannot be written
    int status;
    const char* head; // the output's first lines, exactly
    const char* verdict;
};

void PrintTo(const OutcomeCase& c, std::ostream* out) {
    *out << c.name;
}

class DiffOutcome : public ::testing::TestWithParam<OutcomeCase> {
protected:
    std::string Trace(const EndedSession& session, const std::string& side) const {
        const std::string tag = std::string("diff-outcome-") + GetParam().name + "-" + side;
        const std::string trace = ScratchPath(tag + ".trace.json");
        std::remove(trace.c_str());
        const ProgramRun run = RunSimhost(
            {"run", ExampleScene(session.scene), "--module", session.module, "--trace", trace},
            tag);
        EXPECT_EQ(run.status(), 0) << run.output;
        return trace;
    }
};

TEST_P(DiffOutcome, LeadsWithTheScenesAndTheOutcome) {
    const OutcomeCase& c = GetParam();
    const std::string a = Trace(c.a, "a");
    const std::string b = Trace(c.b, "b");
    const std::string page = ScratchPath("no-such-folder/diff.html");
    std::vector<std::string> arguments = {"diff", a, b};
    for (const std::string& option : c.options)
        arguments.push_back(option == "@PAGE@" ? page : option);

    const ProgramRun run = RunSimhost(arguments, std::string("diff-outcome-") + c.name + "-diff");

    const std::string platform = ReadTrace(a)["run"]["platform"];
    const std::string head = Filled(c.head, {{"@EXAMPLES@", CLI_EXAMPLES_DIR},
                                             {"@PRODUCT@", SNUGVIEW_MODULE_FILE},
                                             {"@NO_MARGIN@", BROKEN_NO_MARGIN_FILE},
                                             {"@STANDIN@", STANDIN_PRODUCT_FILE},
                                             {"@PLATFORM@", platform},
                                             {"@PAGE@", page}});
    EXPECT_EQ(run.status(), c.status) << run.output;
    EXPECT_EQ(run.output.substr(0, head.size()), head);
    EXPECT_EQ(LastLine(run.output), c.verdict);
}

const OutcomeCase kCases[] = {
    {"SameTraces",
     {"nested-groups.json", SNUGVIEW_MODULE_FILE},
     {"nested-groups.json", SNUGVIEW_MODULE_FILE},
     {},
     0,
     "A: scene @EXAMPLES@/nested-groups.json, module @PRODUCT@, platform @PLATFORM@\n"
     "B: scene @EXAMPLES@/nested-groups.json, module @PRODUCT@, platform @PLATFORM@\n"
     "Scene: the same in both (10 objects)\n"
     "Outcome: the same\n"
     "  final view      same\n"
     "  fit             same\n"
     "  menus           same (2)\n"
     "  messages shown  none in either\n"
     "  pages opened    none in either\n"
     "  balance         same (ok)\n"
     "  violations      none in either\n"
     "  exit status     same (0)\n"
     "Details:\n"
     "Messages: same (8)\n",
     "Same behaviour"},
    {"DifferentScenes",
     {"clipped-artwork.json", SNUGVIEW_MODULE_FILE},
     {"nested-groups.json", SNUGVIEW_MODULE_FILE},
     {},
     1,
     "A: scene @EXAMPLES@/clipped-artwork.json, module @PRODUCT@, platform @PLATFORM@\n"
     "B: scene @EXAMPLES@/nested-groups.json, module @PRODUCT@, platform @PLATFORM@\n"
     "Scenes differ: A ran on @EXAMPLES@/clipped-artwork.json (5 objects), B on "
     "@EXAMPLES@/nested-groups.json (10 objects), so the sessions answer different questions\n"
     "Outcome: changed: final view, fit, menus\n"
     "  final view      centre: [250, 200] -> [500, 650]; zoom: 2.6 -> 0.9714285714285714; "
     "visible: [96.15384615384616, 315.38461538461536, 403.8461538461538, 84.61538461538461] -> "
     "[-14.705882352941217, 1010.2941176470588, 1014.7058823529412, 289.70588235294116]\n"
     "  fit             fitted to: [-780, 580, 780, -580] -> [-1460, 1860, 2460, -860]; centre: "
     "[250, 200] -> [500, 650]; zoom asked: 2.6 -> 0.9714285714285714; zoom: 2.6 -> "
     "0.9714285714285714\n"
     "  menus           menu item removed: \"About > About Vellumtide Plugins\" (enabled); menu "
     "item removed: \"About > About Vellumtide Plugins > Snugview..\" (enabled); menu item added: "
     "\"About Vellumtide Plugins > Snugview..\" (enabled)\n"
     "  messages shown  none in either\n"
     "  pages opened    none in either\n"
     "  balance         same (ok)\n"
     "  violations      none in either\n"
     "  exit status     same (0)\n"
     "Changes by kind (--all lists each one):\n"
     "  call MenuCountGroups #98: written.count 10 -> 11\n",
     "Different behaviour: 91 changes"},
    {"ProductAndAModuleWithoutTheMargin",
     {"nested-groups.json", SNUGVIEW_MODULE_FILE},
     {"nested-groups.json", BROKEN_NO_MARGIN_FILE},
     {},
     1,
     "A: scene @EXAMPLES@/nested-groups.json, module @PRODUCT@, platform @PLATFORM@\n"
     "B: scene @EXAMPLES@/nested-groups.json, module @NO_MARGIN@, platform @PLATFORM@\n"
     "Scene: the same in both (10 objects)\n"
     "Outcome: changed: final view, fit\n"
     "  final view      zoom: 0.9714285714285714 -> 1; visible: [-14.705882352941217, "
     "1010.2941176470588, 1014.7058823529412, 289.70588235294116] -> [0, 1000, 1000, 300]\n"
     "  fit             fitted to: [-1460, 1860, 2460, -860] -> [-1500, 1900, 2500, -900]; "
     "margin: true -> false; zoom asked: 0.9714285714285714 -> 1; zoom: 0.9714285714285714 -> 1\n"
     "  menus           same (2)\n"
     "  messages shown  none in either\n"
     "  pages opened    none in either\n"
     "  balance         same (ok)\n"
     "  violations      none in either\n"
     "  exit status     same (0)\n"
     "Changes by kind (--all lists each one):\n"
     "  message removed: 2 in A, AI Notifier / AI Notify, result 0\n"
     "  83 calls removed in A during message 1 SP Interface / Startup: SuiteAcquire\n"
     "  5 calls moved in B during message 1 SP Interface / Startup: SuiteAcquire\n"
     "  call removed: #94 in A during message 1 SP Interface / Startup: PluginsSetName(plugin, "
     "name \"Snugview\")\n"
     "  2 calls removed in A during message 1 SP Interface / Startup: NotifierAdd\n"
     "  call removed: #97 in A during message 1 SP Interface / Startup: "
     "AccessAcquirePlugin(plugin) -> handle 1\n"
     "  call removed: #127 in A during message 2 AI Notifier / AI Notify: ContextPushApp(plugin) "
     "-> handle 2\n"
     "  call removed: #128 in A during message 2 AI Notifier / AI Notify: ContextPopApp(handle "
     "2)\n"
     "  5 calls moved in B during message 4 AI Menu / AI Go: MemoryReleaseHandle\n"
     "  call removed: #177 in A during message 5 AI Menu / AI Go: ViewMapRectToArtworkAlt(rect "
     "view [47, -13, 1027, 667]) -> out [-1460, 1860, 2460, -860]\n"
     "  call ViewSetZoom #182 (#93 in B): passed.zoom 0.9714285714285714 -> 1; written.now "
     "0.9714285714285714 -> 1\n"
     "  83 calls removed in A during message 8 SP Interface / Shutdown: SuiteRelease\n"
     "  5 calls moved in B during message 7 SP Interface / Shutdown: SuiteRelease\n"
     "  after.zoom: 0.9714285714285714 -> 1\n"
     "  after.visible: [-14.705882352941217, 1010.2941176470588, 1014.7058823529412, "
     "289.70588235294116] -> [0, 1000, 1000, 300]\n"
     "  fittedTo.rect: [-1460, 1860, 2460, -860] -> [-1500, 1900, 2500, -900]\n"
     "  fittedTo.margin: true -> false\n"
     "  fittedTo.call: #177 ViewMapRectToArtworkAlt in A, #87 ViewGetBounds in B, but A's #177 "
     "has nothing opposite it in B\n"
     "  zoom.requested: 0.9714285714285714 -> 1\n"
     "  zoom.now: 0.9714285714285714 -> 1\n"
     "Details:\n"
     "Messages: 8 in A, 7 in B: 1 removed\n",
     "Different behaviour: 197 changes"},
    {"ProductAndTheStandIn",
     {"nested-groups.json", SNUGVIEW_MODULE_FILE},
     {"nested-groups.json", STANDIN_PRODUCT_FILE},
     {},
     1,
     "A: scene @EXAMPLES@/nested-groups.json, module @PRODUCT@, platform @PLATFORM@\n"
     "B: scene @EXAMPLES@/nested-groups.json, module @STANDIN@, platform @PLATFORM@\n"
     "Scene: the same in both (10 objects)\n"
     "Outcome: the same\n"
     "  final view      same\n"
     "  fit             same\n"
     "  menus           same (2)\n"
     "  messages shown  none in either\n"
     "  pages opened    none in either\n"
     "  balance         same (ok)\n"
     "  violations      none in either\n"
     "  exit status     same (0)\n"
     "Changes by kind (--all lists each one):\n"
     "  message removed: 2 in A, AI Notifier / AI Notify, result 0\n"
     "  83 calls removed in A during message 1 SP Interface / Startup: SuiteAcquire\n",
     "Different behaviour: 188 changes"},
    // The page's path is refused before the traces are compared, with the system's reason; the
    // comparison follows and its verdict stays the last line, though the status says the page
    // was not written.
    {"PageThatCannotBeWritten",
     {"nested-groups.json", SNUGVIEW_MODULE_FILE},
     {"nested-groups.json", BROKEN_NO_MARGIN_FILE},
     {"--html", "@PAGE@"},
     2,
     "simhost: cannot write the page @PAGE@: No such file or directory\n"
     "A: scene @EXAMPLES@/nested-groups.json, module @PRODUCT@, platform @PLATFORM@\n",
     "Different behaviour: 197 changes"},
};

INSTANTIATE_TEST_SUITE_P(Pairs, DiffOutcome, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --all lists each change of a group under its count; without it the group is one line.
TEST(DiffOutcomeGroups, AllListsEveryChangeOfAGroupUnderIt) {
    const std::string a = ScratchPath("diff-groups-a.trace.json");
    const std::string b = ScratchPath("diff-groups-b.trace.json");
    for (const auto& [module, trace] :
         {std::pair{SNUGVIEW_MODULE_FILE, a}, std::pair{STANDIN_PRODUCT_FILE, b}}) {
        const ProgramRun run = RunSimhost(
            {"run", ExampleScene("nested-groups.json"), "--module", module, "--trace", trace},
            "diff-groups-run");
        ASSERT_EQ(run.status(), 0) << run.output;
    }

    const ProgramRun grouped = RunSimhost({"diff", a, b}, "diff-groups-grouped");
    const ProgramRun all = RunSimhost({"diff", a, b, "--all"}, "diff-groups-all");

    const std::string group =
        "  83 calls removed in A during message 1 SP Interface / Startup: SuiteAcquire\n";
    const std::string first = "    call removed: #1 in A during message 1 SP Interface / Startup: "
                              "SuiteAcquire(name \"SP Access Suite\", version 3)\n";
    EXPECT_EQ(grouped.status(), 1);
    EXPECT_EQ(all.status(), 1);
    EXPECT_NE(grouped.output.find(group + "  5 calls moved"), std::string::npos) << grouped.output;
    EXPECT_EQ(grouped.output.find("    call removed: "), std::string::npos) << grouped.output;
    EXPECT_NE(all.output.find("Changes by kind:\n"), std::string::npos) << all.output;
    EXPECT_NE(all.output.find(group + first), std::string::npos) << all.output;
    size_t listed = 0;
    for (size_t at = all.output.find("\n    call removed: #"); at != std::string::npos;
         at = all.output.find("\n    call removed: #", at + 1))
        ++listed;
    EXPECT_EQ(listed, 83u + 83u + 2u) << all.output;
    EXPECT_EQ(LastLine(all.output), LastLine(grouped.output));
}

} // namespace
} // namespace cli_testing
