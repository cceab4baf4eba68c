// The validator: passes the Snugview module with every check, fails each broken module with the
// check that shows its fault named in the report, and refuses bad usage with status 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "cli_support.h"

namespace cli_testing {
namespace {

nlohmann::json ReadJson(const std::string& path) {
    const std::string text = ReadWholeFile(path);
    return nlohmann::json::parse(text, nullptr, false);
}

TEST(Validator, PassesTheSnugviewModuleOnEveryCheck) {
    const std::string json = ScratchPath("snugview-validate.json");
    const std::string junit = ScratchPath("snugview-validate.xml");

    const ProgramRun run = RunSimhost({"validate", "--module", SNUGVIEW_MODULE_FILE, "--seed", "11",
                                       "--json", json, "--junit", junit},
                                      "snugview-validate", 280);

    ASSERT_EQ(run.outcome.end, simhost::ChildOutcome::End::Exited) << run.outcome.reason;
    EXPECT_EQ(run.status(), 0) << run.output;
    EXPECT_NE(run.output.find("a check ends when one message takes over 5 s"), std::string::npos)
        << run.output;
    const nlohmann::json report = ReadJson(json);
    ASSERT_TRUE(report.is_object()) << "no JSON report";
    EXPECT_EQ(report["failed"], 0);
    EXPECT_EQ(report["seed"], 11);
    // Every kind of check ran: the lifecycle, each of the 93 suites refused, both sweeps.
    size_t lifecycle = 0, refusals = 0, sweeps = 0;
    for (const nlohmann::json& check : report["checks"]) {
        const std::string name = check["name"];
        lifecycle += name.rfind("lifecycle/", 0) == 0;
        refusals += name.rfind("refuse-suite/", 0) == 0;
        if (name.rfind("fault-sweep/", 0) == 0) {
            ++sweeps;
            // A whole session makes far more host calls than the 93 acquisitions.
            EXPECT_GT(check["faultsFired"].get<uint64_t>(), 186u) << name;
        }
    }
    EXPECT_GE(lifecycle, 7u);
    EXPECT_EQ(refusals, 93u);
    EXPECT_EQ(sweeps, 2u);
    const std::string xml = ReadWholeFile(junit);
    EXPECT_NE(xml.find("<testsuites name=\"simhost validate\" tests=\"" +
                       std::to_string(report["checks"].size()) + "\" failures=\"0\""),
              std::string::npos)
        << xml.substr(0, 300);
}

struct BrokenModule {
    const char* label;
    const char* file;
    const char* failingCheck;
    const char* problem; // a part of the failing check's first problem
    // A check the fault does not touch, which must still pass (null: the fault is at shut-down,
    // which every check reaches).
    const char* passingCheck;
};

void PrintTo(const BrokenModule& c, std::ostream* out) {
    *out << c.label;
}

const BrokenModule kBrokenModules[] = {
    {"KeepsASuiteAfterShutdown", BROKEN_KEEPS_SUITE_FILE, "lifecycle/startup-shutdown",
     "\"AI Art Suite\" still acquired", nullptr},
    {"LeaksAnArtList", BROKEN_LEAKS_ART_LIST_FILE, "lifecycle/menu-go", "art list(s) left",
     "lifecycle/startup-shutdown"},
    {"CallsThroughAReleasedSuite", BROKEN_CALLS_AFTER_RELEASE_FILE, "lifecycle/startup-shutdown",
     "ArtGetType called while \"AI Art Suite\" is not acquired", nullptr},
    {"CrashesOnANotification", BROKEN_CRASHES_ON_MESSAGE_FILE, "lifecycle/notifications",
     "while the module handled AI Notifier / AI Notify; it had made no host call in that message "
     "(the last before it was #",
     "lifecycle/startup-shutdown"},
    // The module's own output shares the child's standard output with nothing that counts.
    {"PrintsTheSuccessLineAndExits", BROKEN_PRINTS_SUCCESS_LINE_FILE, "lifecycle/startup-shutdown",
     "the process was ended (status 0) from inside the module while the module handled SP "
     "Interface / Startup",
     nullptr},
    {"GarblesItsOutputAndAborts", BROKEN_GARBLES_AND_ABORTS_FILE, "lifecycle/notifications",
     "while the module handled AI Notifier / AI Notify", "lifecycle/startup-shutdown"},
    {"NotifierFails", BROKEN_NOTIFIER_FAILS_FILE, "lifecycle/notifications",
     "AI Notifier / AI Notify answered 0x42524B4E 'BRKN' though no host call it made failed",
     "lifecycle/startup-shutdown"},
    // Caught whatever the seed: the command is chosen with nothing selected too.
    {"LeaksOnlyWhenNothingIsSelected", BROKEN_LEAKS_WHEN_EMPTY_FILE, "lifecycle/menu-go",
     "document 'nothing selected': at the end: 1 art list(s) left", "lifecycle/startup-shutdown"},
    // Caught whatever the seed: a plain group is among the fixed documents.
    {"ReleasesTwiceOnlyInAPlainGroup", BROKEN_RELEASES_TWICE_IN_PLAIN_GROUP_FILE,
     "lifecycle/menu-go",
     "document 'a plain group': violation: MemoryReleaseHandle: not a live memory handle",
     "lifecycle/startup-shutdown"},
    {"HangsInItsCommand", BROKEN_HANGS_ON_COMMAND_FILE, "lifecycle/menu-go",
     "the module did not answer AI Menu / AI Go within 2 s; its last host call was #",
     "lifecycle/startup-shutdown"},
    {"LeaksAHostString", BROKEN_LEAKS_HOST_STRING_FILE, "lifecycle/startup-shutdown",
     "at the end: 1 host string(s) left", nullptr},
    {"LeavesAContextOpen", BROKEN_LEAVES_CONTEXT_OPEN_FILE, "lifecycle/menu-go",
     "document 'nothing selected': at the end: 1 open context(s) left",
     "lifecycle/startup-shutdown"},
    {"KeepsItsInstanceAfterShutdown", BROKEN_KEEPS_INSTANCE_FILE, "lifecycle/startup-shutdown",
     "the instance slot still holds an object after shut-down", nullptr},
    {"CommandFails", BROKEN_COMMAND_FAILS_FILE, "lifecycle/menu-go",
     "AI Menu / AI Go answered 0x42524B4E 'BRKN' though no host call it made failed",
     "lifecycle/startup-shutdown"},
    {"CallsAnUncataloguedEntry", BROKEN_CALLS_UNCATALOGUED_FILE, "lifecycle/menu-go",
     "violation: uncatalogued entry 5 of suite \"AI Art Suite\"", "lifecycle/startup-shutdown"},
};

class BrokenModuleValidation : public ::testing::TestWithParam<BrokenModule> {};

TEST_P(BrokenModuleValidation, FailsWithTheCheckThatShowsTheFault) {
    const BrokenModule& c = GetParam();
    const std::string json = ScratchPath(std::string(c.label) + ".json");

    const ProgramRun run = RunSimhost({"validate", "--module", c.file, "--seed", "5", "--only",
                                       "^lifecycle/", "--timeout", "2", "--json", json},
                                      c.label);

    ASSERT_EQ(run.outcome.end, simhost::ChildOutcome::End::Exited) << run.outcome.reason;
    EXPECT_EQ(run.status(), 1) << run.output;
    EXPECT_NE(run.output.find(std::string("  FAIL  ") + c.failingCheck), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(std::string("  failed: ") + c.failingCheck), std::string::npos)
        << run.output;
    const nlohmann::json report = ReadJson(json);
    ASSERT_TRUE(report.is_object()) << "no JSON report";
    bool found = false;
    for (const nlohmann::json& check : report["checks"]) {
        if (c.passingCheck != nullptr && check["name"] == c.passingCheck) {
            EXPECT_TRUE(check["passed"].get<bool>()) << check["problems"].dump(2);
        }
        if (check["name"] != c.failingCheck)
            continue;
        found = true;
        EXPECT_FALSE(check["passed"].get<bool>());
        ASSERT_FALSE(check["problems"].empty());
        EXPECT_NE(check["problems"][0].get<std::string>().find(c.problem), std::string::npos)
            << check["problems"].dump(2);
    }
    EXPECT_TRUE(found) << c.failingCheck << " did not run";
}

INSTANTIATE_TEST_SUITE_P(Modules, BrokenModuleValidation, ::testing::ValuesIn(kBrokenModules),
                         [](const ::testing::TestParamInfo<BrokenModule>& info) {
                             return info.param.label;
                         });

// Whatever bytes a module prints, every report stays well-formed: the console, the JUnit XML
// and the JSON.
TEST(Validator, KeepsEveryReportWellFormedWhateverTheModulePrints) {
    const std::string json = ScratchPath("garbled.json");
    const std::string junit = ScratchPath("garbled.xml");
    // What the module printed is shown, its bad bytes replaced and its controls spelt out.
    const std::string shown =
        "garbled \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD \\x1B[31m\\x01\\x7F <&\"";

    const ProgramRun run =
        RunSimhost({"validate", "--module", BROKEN_GARBLES_AND_ABORTS_FILE, "--seed", "5", "--only",
                    "^lifecycle/notifications$", "--junit", junit, "--json", json},
                   "garbled");

    EXPECT_EQ(run.status(), 1) << run.output;
    const std::string xml = ReadWholeFile(junit);
    const std::string jsonText = ReadWholeFile(json);
    for (const auto& [what, text] :
         {std::pair{"console", run.output}, std::pair{"JUnit", xml}, std::pair{"JSON", jsonText}}) {
        size_t where = 0;
        EXPECT_TRUE(IsCleanText(text, &where))
            << what << " at byte " << where << ": " << text.substr(where > 40 ? where - 40 : 0, 80);
    }
    EXPECT_NE(run.output.find(shown), std::string::npos) << run.output;
    EXPECT_NE(xml.find("<failure message=\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("\\x7F &lt;&amp;&quot;"), std::string::npos) << xml;
    const nlohmann::json report = nlohmann::json::parse(jsonText, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << jsonText;
    bool found = false;
    for (const nlohmann::json& problem : report["checks"][0]["problems"])
        found = found || problem.get<std::string>().find(shown) != std::string::npos;
    EXPECT_TRUE(found) << jsonText;
}

// A module that cannot be loaded is a usage error: one line that says why, no checks run.
TEST(Validator, RefusesAModuleThatCannotBeLoadedInOneLine) {
    struct Case {
        const char* label;
        std::string module;
    };
    for (const Case& c :
         {Case{"missing", ScratchPath("no-such-module.so")},
          Case{"not-a-module", std::string(CLI_EXAMPLES_DIR) + "/clipped-artwork.json"}}) {
        const ProgramRun run =
            RunSimhost({"validate", "--module", c.module}, std::string("unloadable-") + c.label);

        EXPECT_EQ(run.status(), 2) << c.label << ": " << run.output;
        EXPECT_EQ(run.output.rfind("simhost: cannot load " + c.module, 0), 0u)
            << c.label << ": " << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1)
            << c.label << ": " << run.output;
    }
}

// A sweep follows a module past each crash, but not for ever, and says where it stopped.
TEST(Validator, NamesTheFailedCallOfACrashingSweepRunAndWhereItStoppedResuming) {
    const std::string json = ScratchPath("crashes-when-refused.json");

    const ProgramRun run =
        RunSimhost({"validate", "--module", BROKEN_CRASHES_WHEN_REFUSED_FILE, "--seed", "5",
                    "--only", "^fault-sweep/outputs-not-written$", "--json", json},
                   "crashes-when-refused");

    EXPECT_EQ(run.status(), 1) << run.output;
    const nlohmann::json report = ReadJson(json);
    ASSERT_TRUE(report.is_object()) << "no JSON report";
    ASSERT_EQ(report["checks"].size(), 1u);
    const std::string problems = report["checks"][0]["problems"].dump(2);
    EXPECT_NE(problems.find("in the run that fails host call 1: "), std::string::npos) << problems;
    EXPECT_NE(
        problems.find("while the module handled SP Interface / Startup; its last host call was #1 "
                      "SuiteAcquire; host call #1 SuiteAcquire had been failed on purpose"),
        std::string::npos)
        << problems;
    EXPECT_NE(problems.find("the sweep stopped resuming after 6 early ends: host calls from 44 on "
                            "were not failed"),
              std::string::npos)
        << problems;
}

} // namespace
} // namespace cli_testing
