// The validator: passes the Snugview module with every check, fails each broken module with the
// check that shows its fault named in the report, and refuses bad usage with status 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "cli_support.h"
#include "validator_output.h"

namespace cli_testing {
namespace {

TEST(Validator, PassesTheSnugviewModuleOnEveryCheck) {
    const std::string json = ScratchPath("snugview-validate.json");
    const std::string junit = ScratchPath("snugview-validate.xml");
    const test_files::ScratchFolder replays(test_files::ProcessScratchPath("snugview-validate"));

    const ProgramRun run =
        RunSimhost({"validate", "--module", SNUGVIEW_MODULE_FILE, "--seed", "11", "--json", json,
                    "--junit", junit, "--replay-dir", replays.path()},
                   "snugview-validate", 280);

    ASSERT_EQ(run.outcome.end, simhost::ChildOutcome::End::Exited) << run.outcome.reason;
    EXPECT_EQ(run.status(), 0) << run.output;
    EXPECT_NE(run.output.find("a check ends when one message stands still for 5 s"),
              std::string::npos)
        << run.output;
    const simhost::Json report = ReadJson(json);
    ASSERT_TRUE(report.is_object()) << "no JSON report";
    EXPECT_EQ(report["failed"], 0);
    EXPECT_EQ(report["verdict"], "PASS");
    EXPECT_EQ(report["seed"], 11);
    const std::string count = std::to_string(report["checks"].size());
    EXPECT_EQ(LastLine(run.output), "PASS: " + count + " checks: " + count +
                                        " passed, 0 failed, 0 crashed, 0 hung, "
                                        "0 skipped");
    // Every kind of check ran: the lifecycle, each of the 93 suites refused, the one-shot sweeps
    // with and without outputs written, the persistent sweep, and the product's checks.
    size_t lifecycle = 0, refusals = 0, sweeps = 0, product = 0;
    for (const simhost::Json& check : report["checks"]) {
        const std::string name = check["name"];
        lifecycle += name.rfind("lifecycle/", 0) == 0;
        // The product checks ran on the product, not skipped.
        if (name.rfind("snugview/", 0) == 0) {
            ++product;
            EXPECT_EQ(check["status"], "passed") << name;
        }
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
    EXPECT_EQ(product, 4u);
    const std::string xml = ReadWholeFile(junit);
    EXPECT_NE(xml.find("<testsuites name=\"simhost validate\" tests=\"" +
                       std::to_string(report["checks"].size()) + "\" failures=\"0\""),
              std::string::npos)
        << xml.substr(0, 300);
}

// The failure-report checks judge a module whose alerts the host can see, the product among them;
// one whose alerts cannot be seen has them skipped, with the reason, never passed.
TEST(Validator, JudgesTheFailureReportOnlyWhereTheAlertsCanBeSeen) {
    struct Case {
        const char* label;
        const char* module;
        const char* status;
        const char* said; // a part of the silent-codes check's note or skip reason
        int exitStatus;   // both skipped: nothing was exercised, which is no pass
    };
    for (const Case& c :
         {Case{"product", SNUGVIEW_MODULE_FILE, "passed",
               "17 silent codes and 4 codes beside them, each failing a fresh start-up, each "
               "failing a reload",
               0},
          Case{"no-alerts", BROKEN_NOTIFIER_FAILS_FILE, "skipped",
               "start-up failing with 0x7368214E 'sh!N' showed no failure alert the host can "
               "see",
               1}}) {
        const std::string json = ScratchPath(std::string("failure-report-") + c.label + ".json");

        const ProgramRun run = RunSimhost({"validate", "--module", c.module, "--seed", "5",
                                           "--only", "^failure-report/", "--json", json},
                                          std::string("failure-report-") + c.label);

        EXPECT_EQ(run.status(), c.exitStatus) << c.label << ": " << run.output;
        const simhost::Json report = ReadJson(json);
        ASSERT_TRUE(report.is_object()) << c.label << ": no JSON report";
        ASSERT_EQ(report["checks"].size(), 2u) << c.label;
        for (const simhost::Json& check : report["checks"])
            EXPECT_EQ(check["status"], c.status) << c.label << ": " << simhost::JsonText(check, 2);
        const std::string silent = simhost::JsonText(report["checks"][0]);
        EXPECT_NE(silent.find(c.said), std::string::npos) << c.label << ": " << silent;
    }
}

struct BrokenModule {
    const char* label;
    const char* file;
    const char* failingCheck;
    const char* problem; // a part of the failing check's first problem
    // A check the fault does not touch, which must still pass (null: the fault is at shut-down,
    // which every check reaches, or no such check runs).
    const char* passingCheck;
    const char* only = nullptr; // the checks run (null: the failing check's family)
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
    // Product faults of a stand-in of Snugview, each named by a snugview/ check with the document
    // that shows it.
    {"CentresOnTheAverageOfCentres", BROKEN_AVERAGES_CENTRES_FILE, "snugview/fit-view",
     "document 'objects far apart': centre (2112.5, 2175), expected (2075, 2150), the centre of "
     "the union [100, 4100, 4050, 200]",
     "snugview/about"},
    {"FitsWithoutTheMargin", BROKEN_NO_MARGIN_FILE, "snugview/fit-view",
     "document 'objects far apart': zoom 0.153846153846, expected 0.148717948718: ",
     "snugview/about"},
    {"TakesTheMarginOffATwentyUnitView", BROKEN_MARGIN_THRESHOLD_FILE, "snugview/fit-view",
     "document 'a window of 20 x 20 view units': zoom 1, expected 0.1: ", "snugview/about"},
    {"ReadsTheZoomBeforeCentring", BROKEN_ZOOM_READ_BEFORE_CENTRING_FILE, "snugview/fit-view",
     "document 'objects far apart': the zoom was read (host call #", "snugview/about"},
    {"SetsTheZoomWithoutItsChecks", BROKEN_ZOOM_UNCHECKED_FILE, "snugview/fit-view",
     "document 'a selection that measures as a point': zoom 64, expected 2: ", "snugview/about"},
    {"SwapsTheMappingPairs", BROKEN_MAPPING_PAIRS_SWAPPED_FILE, "snugview/fit-view",
     "document 'objects far apart': centre (2038, 2127), expected (2075, 2150)", "snugview/about"},
    {"MeasuresAClippingGroupWhole", BROKEN_CLIP_GROUP_WHOLE_FILE, "snugview/fit-view",
     "document 'a clipping group that reports the art it hides': centre (0, 0), expected (250, "
     "200)",
     "snugview/about"},
    {"UnitesEmptyAndFailedMeasurements", BROKEN_UNITES_EMPTY_FILE, "snugview/fit-view",
     "document 'an empty clip beside a path': centre (1600.5, 1550), expected (3100, 3050)",
     "snugview/about"},
    {"MatchesTheSharedGroupInAnyCase", BROKEN_GROUP_CASE_INSENSITIVE_FILE, "snugview/menus",
     "with a group \"about vellumtide plugins\" (another letter case) before start-up: the module "
     "added 0 items \"About Vellumtide Plugins\"; expected 1",
     "snugview/fit-view"},
    {"UpdatesTheItemTheMessageNames", BROKEN_UPDATES_NAMED_ITEM_FILE, "snugview/menu-state",
     "after an update naming \"Snugview..\" with 0 objects selected, \"Snugview..\" is disabled",
     "snugview/fit-view"},
    {"ShowsTheAboutMessageWithoutItsEmptyLine", BROKEN_ABOUT_ON_TWO_LINES_FILE, "snugview/about",
     "with pages available: the about item showed \"Snugview 25.3\\nVellumtide Software, 2024\": "
     "2 lines; expected three lines: \"Snugview\" and its version (\"Snugview 1.2\"), an empty "
     "line, the maker \"Vellumtide\" and a year (\"Vellumtide, 2024\")",
     "snugview/menus"},
    // A failed query's output is no answer: the strict host leaves garbage in it or nothing.
    {"MultipliesAZoomItFailedToRead", BROKEN_ZOOM_FROM_FAILED_READ_FILE, "snugview/fit-view",
     "document 'the zoom query failing' (ViewGetZoom call 1 of the command failed, outputs not "
     "written): zoom 0.03125, expected 1: ",
     "snugview/about"},
    {"OpensTheProductPageOverPlainHttp", BROKEN_PAGE_PLAIN_HTTP_FILE, "snugview/about",
     "with pages available: the about item opened "
     "\"http://downloads.vellumtide.net/digital-downloads/snugview\": not an https address; "
     "expected an https address on the maker's site with the path \"/digital-downloads/snugview\"",
     "snugview/menus"},
    // Faults of the failure report, which no lifecycle check sees: each is named by its own
    // failure-report/ check while the other one passes.
    {"ShowsTheAlertForASilentCode", BROKEN_ALERTS_SILENT_CODE_FILE, "failure-report/silent-codes",
     "start-up failing with 361, a code that must stay silent, showed the failure alert (\"AI "
     "User Suite\" borrowed at host call #",
     "failure-report/repeat-window"},
    {"ShowsTheSameCodeTwiceWithinFiveSeconds", BROKEN_REPEATS_WITHIN_WINDOW_FILE,
     "failure-report/repeat-window",
     "at +4 s, a reload failing with 0x7368214E 'sh!N' (the same code 4 s after its alert, within "
     "the 5 s window) showed 1 failure alert",
     "failure-report/silent-codes"},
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
    // The start-up's basic suite, kept in the instance, stops working when start-up ends, so the
    // unload before the reload already goes through a poisoned one.
    {"KeepsThePreviousLoadsBasicSuite", BROKEN_KEEPS_OLD_BASIC_SUITE_FILE, "lifecycle/reload",
     "the host ended the message: SuiteRelease called through the basic suite of an earlier "
     "message (each message brings a basic suite of its own, which serves that message alone) "
     "while the module handled SP Access / Unload",
     nullptr},
    // Each message brings a basic suite of its own, and the last one stops working once its
    // message has ended: a module that kept the first one is caught at its next host call.
    {"KeepsTheFirstMessagesBasicSuite", BROKEN_KEEPS_FIRST_BASIC_SUITE_FILE,
     "lifecycle/startup-shutdown",
     "the host ended the message: SuiteRelease called through the basic suite of an earlier "
     "message (each message brings a basic suite of its own, which serves that message alone) "
     "while the module handled SP Interface / Shutdown",
     nullptr},
    // Each message's caller and selector are texts of its own: a module that knows a caller by
    // the address of an earlier message's text misses its shut-down.
    {"KnowsTheCallerByTheAddressOfItsText", BROKEN_KNOWS_CALLER_BY_ADDRESS_FILE,
     "lifecycle/startup-shutdown", "the instance slot still holds an object after shut-down",
     nullptr},
    // An art handle serves the message that handed it out: the strict host hands each message
    // handles of its own and refuses one kept from an earlier message.
    {"KeepsAnArtHandleFromAnEarlierMessage", BROKEN_KEEPS_ART_HANDLE_FILE, "lifecycle/menu-go",
     "handed out in message 4, used in message 5 (each message hands out art handles of its "
     "own, which serve that message alone)",
     "lifecycle/startup-shutdown"},
    // A menu group's name is the host's text for the message that asked for it: the strict host
    // spoils it when the message ends.
    {"KeepsAMenuGroupsNameText", BROKEN_KEEPS_GROUP_NAME_FILE, "lifecycle/menu-go",
     "AI Menu / AI Go answered 0x42524B4E 'BRKN' though no host call it made failed",
     "lifecycle/startup-shutdown"},
    // Orders of lifecycle messages the everyday session never sends: a reload to a module that
    // was never unloaded, an unload that keeps the code in place.
    {"AcquiresItsSuitesAgainOnAReloadWhileRunning", BROKEN_REACQUIRES_ON_RELOAD_FILE,
     "lifecycle/orders",
     "order 'a reload while running, with no unload before it': at the end: \"AI Notifier Suite\" "
     "still acquired 1 time(s)",
     "lifecycle/reload"},
    {"RunsItsCommandAfterAnUnloadThatKeptTheCode", BROKEN_WORKS_WHILE_UNLOADED_FILE,
     "lifecycle/orders",
     "the host ended the message: MatchingFindArt called while \"AI Matching Art Suite\" is not "
     "acquired (entry 1), through a table the module gave back at host call #",
     "lifecycle/unload"},
    {"MatchesMessagesWithoutRegardToCase", BROKEN_MATCHES_ANY_CASE_FILE,
     "lifecycle/unhandled-messages",
     "near miss \"sp interface\" / \"Startup\" of \"SP Interface\" / \"Startup\", the caller in "
     "another letter case: made 9 host calls, the first SuiteAcquire",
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
    {"ThrowsOutOfPluginMainOnAnUpdate", BROKEN_THROWS_ON_UPDATE_FILE, "lifecycle/menu-update",
     "an exception left PluginMain", "lifecycle/startup-shutdown"},
    // SIGTERM ignored changes nothing: the watchdog ends the process from within.
    {"HangsInStartUp", BROKEN_HANGS_IN_STARTUP_FILE, "lifecycle/startup-shutdown",
     "the module did not answer SP Interface / Startup within 2 s", nullptr},
};

class BrokenModuleValidation : public ::testing::TestWithParam<BrokenModule> {};

TEST_P(BrokenModuleValidation, FailsWithTheCheckThatShowsTheFault) {
    const BrokenModule& c = GetParam();
    const std::string json = ScratchPath(std::string(c.label) + ".json");
    // The checks of the failing check's family.
    const std::string family(c.failingCheck, std::string_view(c.failingCheck).find('/'));

    const ProgramRun run = RunSimhost({"validate", "--module", c.file, "--seed", "5", "--only",
                                       c.only != nullptr ? std::string(c.only) : "^" + family + "/",
                                       "--timeout", "2", "--json", json},
                                      c.label);

    ASSERT_EQ(run.outcome.end, simhost::ChildOutcome::End::Exited) << run.outcome.reason;
    EXPECT_EQ(run.status(), 1) << run.output;
    EXPECT_EQ(LastLine(run.output).rfind("FAIL: ", 0), 0u) << run.output;
    const simhost::Json report = ReadJson(json);
    ASSERT_TRUE(report.is_object()) << "no JSON report";
    bool found = false;
    for (const simhost::Json& check : report["checks"]) {
        if (c.passingCheck != nullptr && check["name"] == c.passingCheck) {
            EXPECT_TRUE(check["passed"].get<bool>()) << simhost::JsonText(check["problems"], 2);
        }
        if (check["name"] != c.failingCheck)
            continue;
        found = true;
        // Failed, crashed or hung, shown as such in the listing and in the summary.
        const std::string status = check["status"];
        EXPECT_TRUE(status == "failed" || status == "crashed" || status == "hung") << status;
        EXPECT_NE(run.output.find(StatusWord(status) + c.failingCheck), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("  " + status + ": " + c.failingCheck), std::string::npos)
            << run.output;
        EXPECT_FALSE(check["passed"].get<bool>());
        ASSERT_FALSE(check["problems"].empty());
        EXPECT_NE(check["problems"][0].get<std::string>().find(c.problem), std::string::npos)
            << simhost::JsonText(check["problems"], 2);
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
    EXPECT_NE(xml.find("<failure type=\"crashed\" message=\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("\\x7F &lt;&amp;&quot;"), std::string::npos) << xml;
    const simhost::Json report = ParseJson(jsonText);
    ASSERT_FALSE(report.is_null()) << jsonText;
    bool found = false;
    for (const simhost::Json& problem : report["checks"][0]["problems"])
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
    const simhost::Json report = ReadJson(json);
    ASSERT_TRUE(report.is_object()) << "no JSON report";
    ASSERT_EQ(report["checks"].size(), 1u);
    const std::string problems = simhost::JsonText(report["checks"][0]["problems"], 2);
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
    // Every call from 1 to 43 was failed, the crashing runs' calls among them, though no child
    // lived to count them.
    EXPECT_EQ(report["checks"][0]["faultsFired"], 43) << simhost::JsonText(report["checks"][0], 2);
    // The first run that crashed is where a rerun starts, though its child never said so.
    const std::string reproduce = report["checks"][0]["reproduce"];
    EXPECT_TRUE(reproduce.ends_with(" --seed 5 --from 1")) << reproduce;
    EXPECT_NE(run.output.find(" s, 43 faults fired)"), std::string::npos) << run.output;
}

// A stand-in of the product written apart from it passes every product check, whatever the seed
// draws.
TEST(Validator, PassesACorrectStandInOfTheProductOnEverySnugviewCheck) {
    for (const char* seed : {"5", "11", "18446744073709551615"}) {
        const ProgramRun run = RunSimhost(
            {"validate", "--module", STANDIN_PRODUCT_FILE, "--seed", seed, "--only", "^snugview/"},
            std::string("standin-product-") + seed);

        EXPECT_EQ(run.status(), 0) << "seed " << seed << ": " << run.output;
        EXPECT_EQ(LastLine(run.output),
                  "PASS: 4 checks: 4 passed, 0 failed, 0 crashed, 0 hung, 0 skipped")
            << "seed " << seed << ": " << run.output;
    }
}

// The stand-in passes the whole catalogue too: every host call failed in turn, a reload whose
// acquisition failed among them, after which it leaves the messages that follow untouched.
TEST(Validator, PassesACorrectStandInOfTheProductOnEveryCheck) {
    const std::string json = ScratchPath("standin-product-all.json");
    const test_files::ScratchFolder replays(test_files::ProcessScratchPath("standin-product-all"));

    const ProgramRun run = RunSimhost({"validate", "--module", STANDIN_PRODUCT_FILE, "--seed", "5",
                                       "--json", json, "--replay-dir", replays.path()},
                                      "standin-product-all", 280);

    EXPECT_EQ(run.status(), 0) << run.output;
    const simhost::Json report = ReadJson(json);
    ASSERT_TRUE(report.is_object()) << "no JSON report: " << run.output;
    EXPECT_EQ(report["verdict"], "PASS") << run.output;
    for (const simhost::Json& check : report["checks"]) {
        const std::string name = check["name"];
        const std::string status = check["status"];
        EXPECT_TRUE(status == "passed" || status == "skipped") << simhost::JsonText(check, 2);
        // Every sweep ran and fired its faults; none was skipped.
        if (name.rfind("fault-sweep/", 0) == 0) {
            EXPECT_EQ(status, "passed") << name;
        }
    }
}

// A message that keeps having host calls answered is working, however long it takes; one that
// never stops is ended by the check's whole time limit.
TEST(Validator, CallsAMessageHungOnlyWhenItStandsStill) {
    struct Case {
        const char* label;
        const char* module;
        std::vector<std::string> limits;
        const char* status;
        const char* verdict;
        const char* problem; // null: none
    };
    const Case cases[] = {
        {"busy-startup",
         BROKEN_BUSY_STARTUP_FILE,
         {"--timeout", "0.5"},
         "passed",
         "PASS: 1 check: 1 passed, 0 failed, 0 crashed, 0 hung, 0 skipped",
         nullptr},
        {"calls-forever",
         BROKEN_CALLS_FOREVER_FILE,
         {"--timeout", "0.5", "--time-limit", "2"},
         "hung",
         "FAIL: 1 check: 0 passed, 0 failed, 0 crashed, 1 hung, 0 skipped",
         "timed out after 2 s"},
    };
    for (const Case& c : cases) {
        const std::string json = ScratchPath(std::string("stands-still-") + c.label + ".json");
        std::vector<std::string> arguments{"validate",
                                           "--module",
                                           c.module,
                                           "--seed",
                                           "5",
                                           "--only",
                                           "^lifecycle/startup-shutdown$",
                                           "--json",
                                           json};
        arguments.insert(arguments.end(), c.limits.begin(), c.limits.end());

        const ProgramRun run = RunSimhost(arguments, std::string("stands-still-") + c.label);

        EXPECT_EQ(LastLine(run.output), c.verdict) << c.label << ": " << run.output;
        const simhost::Json report = ReadJson(json);
        ASSERT_TRUE(report.is_object()) << c.label << ": no JSON report: " << run.output;
        ASSERT_EQ(report["checks"].size(), 1u) << c.label;
        const simhost::Json& check = report["checks"][0];
        EXPECT_EQ(check["status"], c.status) << c.label << ": " << simhost::JsonText(check, 2);
        if (c.problem != nullptr) {
            ASSERT_FALSE(check["problems"].empty()) << c.label;
            EXPECT_EQ(check["problems"][0], c.problem) << c.label;
        }
    }
}

// The product checks judge the product alone: any other module has them skipped, with the
// reason, and a skipped check is counted neither as passed nor as failed in any report; a run
// in which every check was skipped judged nothing, and is no pass.
TEST(Validator, SkipsTheSnugviewChecksForAnotherModuleAndSaysWhy) {
    const std::string json = ScratchPath("not-the-product.json");
    const std::string junit = ScratchPath("not-the-product.xml");
    const std::string reason =
        "the module installs no \"Snugview\" item (it added \"Broken\"); these checks are for "
        "the Snugview product";

    const ProgramRun run =
        RunSimhost({"validate", "--module", BROKEN_NOTIFIER_FAILS_FILE, "--seed", "5", "--only",
                    "^snugview/", "--json", json, "--junit", junit},
                   "not-the-product");

    EXPECT_EQ(run.status(), 1) << run.output;
    EXPECT_EQ(PartsOutOfOrder(run.output, {"  skip  snugview/fit-view", "skipped: " + reason,
                                           "  skip  snugview/about"}),
              "")
        << run.output;
    EXPECT_EQ(LastLine(run.output), "FAIL: 4 checks: 0 passed, 0 failed, 0 crashed, 0 hung, 4 "
                                    "skipped; every check was skipped: nothing was exercised");
    const simhost::Json report = ReadJson(json);
    ASSERT_TRUE(report.is_object()) << "no JSON report";
    EXPECT_EQ(report["passed"], 0);
    EXPECT_EQ(report["failed"], 0);
    EXPECT_EQ(report["skipped"], 4);
    for (const simhost::Json& check : report["checks"]) {
        EXPECT_EQ(check["status"], "skipped") << simhost::JsonText(check, 2);
        EXPECT_FALSE(check["passed"].get<bool>()) << simhost::JsonText(check, 2);
        EXPECT_EQ(check["skipReason"], reason) << simhost::JsonText(check, 2);
    }
    const std::string xml = ReadWholeFile(junit);
    EXPECT_NE(xml.find("failures=\"0\" skipped=\"4\""), std::string::npos) << xml;
    EXPECT_EQ(
        PartsOutOfOrder(xml, {"name=\"snugview/fit-view\"",
                              "<skipped message=\"the module installs no &quot;Snugview&quot;"}),
        "")
        << xml;
}

} // namespace
} // namespace cli_testing
