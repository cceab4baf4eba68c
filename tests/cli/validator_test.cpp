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
    // Every kind of check ran: the lifecycle, each of the 93 suites refused, the one-shot sweeps
    // with and without outputs written, and the persistent sweep.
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
    EXPECT_EQ(sweeps, 3u);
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
    // which every check reaches, or no such check runs).
    const char* passingCheck;
    const char* only = "^lifecycle/"; // the checks run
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
    // The faults below pass on a host that grants like the everyday one; the strict host the
    // validator runs on catches each. An acquisition that failed after doing its work hands the
    // module nothing, though the host's own count balances.
    {"ReleasesASuiteTheHostRefused", BROKEN_RELEASES_REFUSED_SUITE_FILE,
     "fault-sweep/outputs-written",
     "(SuiteAcquire) failed: violation: SuiteRelease (host call #11) of \"AI Real Math Suite\" 5, "
     "which the module does not hold: its acquisition at host call #10 was refused",
     nullptr, "^fault-sweep/outputs-written$"},
    // The reloaded code lies elsewhere and the old range is inaccessible.
    {"CallsThePreviousLoadsCode", BROKEN_CALLS_OLD_CODE_FILE, "lifecycle/reload",
     "at a stale code pointer into the unloaded code of load 1 while the module handled AI Menu / "
     "AI Go",
     "lifecycle/menu-go"},
    {"KeepsThePreviousLoadsBasicSuite", BROKEN_KEEPS_OLD_BASIC_SUITE_FILE, "lifecycle/reload",
     "the host ended the message: SuiteAcquire called through the basic suite of an earlier load "
     "of the module's code (this is load 2; each message brings the basic suite of the load it is "
     "sent to) while the module handled SP Access / Reload",
     "lifecycle/menu-go"},
    {"MatchesMessagesWithoutRegardToCase", BROKEN_MATCHES_ANY_CASE_FILE,
     "lifecycle/unhandled-messages",
     "near miss \"sp interface\" / \"Startup\" of \"SP Interface\" / \"Startup\", the caller in "
     "another letter case: made 9 host call(s), the first SuiteAcquire",
     "lifecycle/menu-go"},
    // Only a failed check answers "no" here; the upper bits of the answer are set.
    {"ReadsAnEightBitTruthAsThirtyTwoBits", BROKEN_READS_WIDE_BOOLEAN_FILE,
     "fault-sweep/outputs-not-written",
     "(UrlCheckAvailable) failed: violation: UrlOpenPage though UrlCheckAvailable answered 0 "
     "(pages cannot be opened) at host call #",
     nullptr, "^fault-sweep/outputs-not-written$"},
    // A one-shot failure leaves the variable as it was once; a lasting one, for ever: the
    // command never ends.
    {"SharesOneVariableForNextSibling", BROKEN_SHARES_SIBLING_VARIABLE_FILE,
     "fault-sweep/persistent", "ArtGetNextSibling had been failed on purpose", nullptr,
     "^fault-sweep/persistent$"},
};

class BrokenModuleValidation : public ::testing::TestWithParam<BrokenModule> {};

TEST_P(BrokenModuleValidation, FailsWithTheCheckThatShowsTheFault) {
    const BrokenModule& c = GetParam();
    const std::string json = ScratchPath(std::string(c.label) + ".json");

    const ProgramRun run = RunSimhost({"validate", "--module", c.file, "--seed", "5", "--only",
                                       c.only, "--timeout", "2", "--json", json},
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
