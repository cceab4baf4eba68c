// The validator's verdicts: each status in the console, JUnit and JSON (whose report names its
// layout and version); a check that exercised nothing skipped, never passed; the command that
// reproduces a failure; the PASS/FAIL line; results in the checks' order whatever order they end
// in; the checks described as JSON.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "cli_support.h"
#include "simhost/text/shell_text.h"
#include "validator_output.h"

namespace cli_testing {
namespace {

struct StatusCase {
    const char* label;
    const char* module;
    const char* check;
    const char* status;
    const char* shown; // the console's status column
    const char* junit; // what the check's JUnit test case holds
};

TEST(ValidatorVerdict, NamesEachStatusAlikeInTheConsoleJUnitAndJson) {
    for (const StatusCase& c : {
             StatusCase{"passed", SNUGVIEW_MODULE_FILE, "lifecycle/menu-go", "passed",
                        "  pass  lifecycle/menu-go", "<system-out>"},
             StatusCase{"failed", BROKEN_NOTIFIER_FAILS_FILE, "lifecycle/notifications", "failed",
                        "  FAIL  lifecycle/notifications", "<failure type=\"failed\" message="},
             StatusCase{"crashed", BROKEN_CRASHES_ON_MESSAGE_FILE, "lifecycle/notifications",
                        "crashed", "  CRASH lifecycle/notifications",
                        "<failure type=\"crashed\" message="},
             StatusCase{"hung", BROKEN_HANGS_ON_COMMAND_FILE, "lifecycle/menu-go", "hung",
                        "  HUNG  lifecycle/menu-go", "<failure type=\"hung\" message="},
             StatusCase{"skipped", BROKEN_DOES_NOTHING_FILE, "lifecycle/menu-go", "skipped",
                        "  skip  lifecycle/menu-go",
                        "<skipped message=\"the module added no menu item to choose\"/>"},
         }) {
        const std::string json = ScratchPath(std::string("status-") + c.label + ".json");
        const std::string junit = ScratchPath(std::string("status-") + c.label + ".xml");

        const ProgramRun run = RunSimhost({"validate", "--module", c.module, "--seed", "5",
                                           "--only", std::string("^") + c.check + "$", "--timeout",
                                           "1", "--json", json, "--junit", junit},
                                          std::string("status-") + c.label);

        EXPECT_NE(run.output.find(c.shown), std::string::npos) << c.label << ": " << run.output;
        // The report opens with its layout's name and version, before anything of the run.
        EXPECT_EQ(ReadWholeFile(json).rfind("{\n  \"format\": \"simhost-validation-report\",\n"
                                            "  \"version\": 1,\n  \"module\": ",
                                            0),
                  0u)
            << c.label << ": " << ReadWholeFile(json);
        const simhost::Json report = ReadJson(json);
        ASSERT_TRUE(report.is_object()) << c.label << ": no JSON report";
        ASSERT_EQ(report["checks"].size(), 1u) << c.label;
        EXPECT_EQ(report["checks"][0]["status"], c.status) << c.label;
        EXPECT_EQ(report[c.status], 1) << c.label << ": " << simhost::JsonText(report, 2);
        const std::string xml = ReadWholeFile(junit);
        const size_t testcase = xml.find("<testcase ");
        ASSERT_NE(testcase, std::string::npos) << c.label << ": " << xml;
        EXPECT_NE(xml.find(c.junit, testcase), std::string::npos) << c.label << ": " << xml;
        if (std::string(c.status) == "passed") {
            EXPECT_EQ(xml.find("<failure", testcase), std::string::npos) << xml;
        }
    }
}

// A module that acquires nothing, registers nothing and would crash on any menu message: no
// check that needs a notifier, an item or a host call to fail passes, and the run fails.
TEST(ValidatorVerdict, SkipsWhatExercisedNothingAndFailsARunThatExercisedNothing) {
    const std::string json = ScratchPath("does-nothing.json");

    const ProgramRun run =
        RunSimhost({"validate", "--module", BROKEN_DOES_NOTHING_FILE, "--seed", "5", "--json", json,
                    "--only", "^(lifecycle|refuse-suite|fault-sweep)/"},
                   "does-nothing");

    EXPECT_EQ(run.status(), 1) << run.output;
    const std::string last = LastLine(run.output);
    EXPECT_EQ(last.rfind("FAIL: ", 0), 0u) << run.output;
    EXPECT_NE(last.find("0 failed, 0 crashed, 0 hung"), std::string::npos) << last;
    EXPECT_NE(last.find("nothing it does after start-up was exercised"), std::string::npos) << last;
    const simhost::Json report = ReadJson(json);
    ASSERT_TRUE(report.is_object()) << "no JSON report";
    EXPECT_EQ(report["verdict"], "FAIL");
    constexpr const char* kNoFaultFired =
        "no fault fired: the module made no host call from call 1 on that could be failed";
    const std::pair<const char*, const char*> skipped[] = {
        {"lifecycle/notifications", "the module registered no notifier to fire"},
        {"lifecycle/menu-update", "the module added no menu item to update"},
        {"lifecycle/menu-go", "the module added no menu item to choose"},
        {"refuse-suite/AI Art Suite", "the module never asked for \"AI Art Suite\""},
        {"fault-sweep/outputs-not-written", kNoFaultFired},
        {"fault-sweep/outputs-written", kNoFaultFired},
        {"fault-sweep/persistent", kNoFaultFired},
    };
    for (const auto& [name, reason] : skipped) {
        bool found = false;
        for (const simhost::Json& check : report["checks"]) {
            if (check["name"] != name)
                continue;
            found = true;
            EXPECT_EQ(check["status"], "skipped") << simhost::JsonText(check, 2);
            EXPECT_EQ(check["skipReason"], reason) << simhost::JsonText(check, 2);
        }
        EXPECT_TRUE(found) << name;
    }
}

struct ReproduceCase {
    const char* label;
    const char* module;
    const char* only;
    const char* check;   // the check that fails
    const char* from;    // the sweep start the command must name; null: not a sweep
    const char* problem; // the start of the rerun's first problem
};

// Each failure's command, run as printed, runs that check alone and fails it the same way.
TEST(ValidatorVerdict, PrintsForEachFailureTheCommandThatReproducesIt) {
    for (const ReproduceCase& c : {
             ReproduceCase{"lifecycle", BROKEN_NOTIFIER_FAILS_FILE, "^lifecycle/",
                           "lifecycle/notifications", nullptr,
                           "AI Notifier / AI Notify answered 0x42524B4E 'BRKN'"},
             ReproduceCase{"sweep", BROKEN_KEEPS_SUITE_FILE, "^fault-sweep/outputs-written$",
                           "fault-sweep/outputs-written", "6",
                           "host call 6 (TextCreateFromBytes) failed: "},
         }) {
        const ProgramRun run = RunSimhost(
            {"validate", "--module", c.module, "--seed", "5", "--only", c.only, "--timeout", "2"},
            std::string("reproduce-") + c.label);
        ASSERT_EQ(run.status(), 1) << c.label << ": " << run.output;
        const std::string marker = std::string("  failed: ") + c.check + "\n    reproduce: ";
        const size_t at = run.output.find(marker);
        ASSERT_NE(at, std::string::npos) << c.label << ": " << run.output;
        const size_t start = at + marker.size();
        std::vector<std::string> words =
            ShellWords(run.output.substr(start, run.output.find('\n', start) - start));
        ASSERT_GT(words.size(), 2u) << c.label;
        // The program names itself in its platform's own form (backslashes on Windows, where
        // cmd.exe runs it so); the same file either way.
        EXPECT_EQ(std::filesystem::path(words[0]).lexically_normal().string(),
                  std::filesystem::path(SIMHOST_PROGRAM).lexically_normal().string())
            << c.label;
        const std::string command = run.output.substr(start, run.output.find('\n', start) - start);
        EXPECT_NE(command.find(std::string("--seed 5")), std::string::npos) << command;
        EXPECT_NE(command.find("--timeout 2"), std::string::npos) << command;
        if (c.from != nullptr) {
            EXPECT_NE(command.find(std::string("--from ") + c.from), std::string::npos) << command;
        }
        const std::string json = ScratchPath(std::string("reproduced-") + c.label + ".json");
        words.erase(words.begin());
        words.insert(words.end(), {"--json", json});

        const ProgramRun again = RunSimhost(words, std::string("reproduced-") + c.label);

        EXPECT_EQ(again.status(), 1) << c.label << ": " << again.output;
        const simhost::Json report = ReadJson(json);
        ASSERT_TRUE(report.is_object()) << c.label << ": no JSON report";
        ASSERT_EQ(report["checks"].size(), 1u) << c.label << ": " << again.output;
        EXPECT_EQ(report["checks"][0]["name"], c.check);
        EXPECT_EQ(report["checks"][0]["status"], "failed");
        ASSERT_FALSE(report["checks"][0]["problems"].empty());
        EXPECT_EQ(report["checks"][0]["problems"][0].get<std::string>().rfind(c.problem, 0), 0u)
            << simhost::JsonText(report["checks"][0]["problems"], 2);
    }
}

// The command carries every option the user gave that changes what a check does or where it
// writes, word for word: a command without --time-limit would let the rerun go on far longer.
TEST(ValidatorVerdict, TheReproduceCommandCarriesEveryOptionThatChangesTheOutcome) {
    const test_files::ScratchFolder replays(test_files::ProcessScratchPath("reproduce-options"));
    const std::string folder =
        std::filesystem::absolute(replays.path()).lexically_normal().string();

    const ProgramRun run =
        RunSimhost({"validate", "--module", BROKEN_NOTIFIER_FAILS_FILE, "--seed", "5", "--only",
                    "^lifecycle/notifications$", "--timeout", "2.5", "--time-limit", "120.25",
                    "--replay-dir", replays.path(), "--jobs", "1"},
                   "reproduce-options");

    ASSERT_EQ(run.status(), 1) << run.output;
    const std::string marker = "  failed: lifecycle/notifications\n    reproduce: ";
    const size_t at = run.output.find(marker);
    ASSERT_NE(at, std::string::npos) << run.output;
    const size_t start = at + marker.size();
    const std::string line = run.output.substr(start, run.output.find('\n', start) - start);
    // The program names itself in its platform's own form; what follows is the same anywhere.
    const std::string program = ShellWords(line).at(0);
    EXPECT_EQ(std::filesystem::path(program).lexically_normal().string(),
              std::filesystem::path(SIMHOST_PROGRAM).lexically_normal().string());
    EXPECT_EQ(line.substr(line.find(" validate ")),
              " validate --module " + simhost::ShellQuoted(BROKEN_NOTIFIER_FAILS_FILE) +
                  " --only " + simhost::ShellQuoted("^lifecycle/notifications$") +
                  " --seed 5 --timeout 2.5 --time-limit 120.25 --replay-dir " +
                  simhost::ShellQuoted(folder));
}

// The lines of the console listing that name a check, in the order they came.
std::vector<std::string> ListedChecks(const std::string& output) {
    std::vector<std::string> names;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const std::string column = line.substr(0, 8);
        for (const char* status : {"passed", "warning", "skipped", "failed", "crashed", "hung"}) {
            if (column == StatusWord(status))
                names.push_back(line.substr(8, line.find("  (") - 8));
        }
    }
    return names;
}

// A check that hangs ends last, yet its result comes in its place, and the verdicts are those
// of a run one check at a time.
TEST(ValidatorVerdict, TellsResultsInTheChecksOrderWhateverOrderTheyEndIn) {
    const std::vector<std::string> common = {
        "validate",    "--module",  BROKEN_HANGS_ON_COMMAND_FILE,
        "--seed",      "5",         "--only",
        "^lifecycle/", "--timeout", "2"};
    std::vector<std::string> parallel = common;
    parallel.insert(parallel.end(), {"--jobs", "3"});
    std::vector<std::string> serial = common;
    serial.insert(serial.end(), {"--jobs", "1"});
    std::vector<std::string> list = {"validate", "--module",    BROKEN_HANGS_ON_COMMAND_FILE,
                                     "--only",   "^lifecycle/", "--list"};

    const ProgramRun inParallel = RunSimhost(parallel, "jobs-3");
    const ProgramRun oneByOne = RunSimhost(serial, "jobs-1");
    const ProgramRun listed = RunSimhost(list, "jobs-list");

    std::vector<std::string> order;
    std::istringstream lines(listed.output);
    for (std::string line; std::getline(lines, line);)
        order.push_back(line.substr(0, line.find("  ")));
    ASSERT_GE(order.size(), 7u) << listed.output;
    EXPECT_NE(inParallel.output.find("3 at a time"), std::string::npos) << inParallel.output;
    EXPECT_EQ(ListedChecks(inParallel.output), order) << inParallel.output;
    EXPECT_EQ(ListedChecks(oneByOne.output), order) << oneByOne.output;
    EXPECT_EQ(LastLine(inParallel.output), LastLine(oneByOne.output)) << inParallel.output;
    // menu-go, reload, repeated and orders each choose the command that never returns.
    EXPECT_NE(LastLine(inParallel.output).find("4 hung"), std::string::npos) << inParallel.output;
}

// With the default options a module that hangs in start-up is judged once, at the message
// limit, and every other check says why it was not run.
TEST(ValidatorVerdict, JudgesAModuleThatHangsInStartUpWithinTwoMinutes) {
    const std::string json = ScratchPath("hangs-in-startup.json");
    const test_files::ScratchFolder replays(test_files::ProcessScratchPath("hangs-in-startup"));
    const auto start = std::chrono::steady_clock::now();

    const ProgramRun run =
        RunSimhost({"validate", "--module", BROKEN_HANGS_IN_STARTUP_FILE, "--seed", "5", "--jobs",
                    "2", "--json", json, "--replay-dir", replays.path()},
                   "hangs-in-startup", 200);

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 120) << run.output;
    EXPECT_EQ(run.status(), 1) << run.output;
    const simhost::Json report = ReadJson(json);
    ASSERT_TRUE(report.is_object()) << "no JSON report: " << run.output;
    EXPECT_EQ(report["checks"][0]["name"], "lifecycle/startup-shutdown");
    EXPECT_EQ(report["checks"][0]["status"], "hung");
    size_t skipped = 0;
    for (const simhost::Json& check : report["checks"]) {
        if (check["name"] == "lifecycle/startup-shutdown")
            continue;
        ++skipped;
        EXPECT_EQ(check["status"], "skipped") << simhost::JsonText(check, 2);
        EXPECT_EQ(check["skipReason"],
                  "the module hangs in start-up, see lifecycle/startup-shutdown");
    }
    EXPECT_EQ(skipped, report["checks"].size() - 1);
    EXPECT_GT(skipped, 90u);
    // The verdict names the start-up that never ended, not the notifier and the item that the
    // module never had the chance to register.
    EXPECT_EQ(LastLine(run.output),
              "FAIL: " + std::to_string(report["checks"].size()) +
                  " checks: 0 passed, 0 failed, 0 crashed, 1 hung, " + std::to_string(skipped) +
                  " skipped; the module never finished start-up (lifecycle/startup-shutdown): "
                  "nothing it does after start-up was exercised")
        << run.output;
}

// --list --json describes every check --list names.
TEST(ValidatorVerdict, DescribesEveryCheckAsJson) {
    const ProgramRun listed = RunSimhost({"validate", "--list"}, "list-text");
    const ProgramRun described = RunSimhost({"validate", "--list", "--json"}, "list-json");
    const std::string file = ScratchPath("checks.json");
    const ProgramRun filed = RunSimhost({"validate", "--list", "--json", file}, "list-json-file");

    EXPECT_EQ(described.status(), 0) << described.output;
    EXPECT_EQ(filed.status(), 0) << filed.output;
    EXPECT_EQ(ReadWholeFile(file), described.output);
    const simhost::Json checks = ParseJson(described.output);
    ASSERT_TRUE(checks.is_array()) << described.output;
    std::istringstream lines(listed.output);
    size_t i = 0;
    for (std::string line; std::getline(lines, line); ++i) {
        ASSERT_LT(i, checks.size());
        const simhost::Json& check = checks[i];
        const std::string name = check["name"];
        EXPECT_EQ(line.substr(0, line.find("  ")), name);
        EXPECT_EQ(line.substr(line.find("  ") + 2), check["description"]);
        EXPECT_EQ(check["group"], name.substr(0, name.find('/')));
        EXPECT_EQ(check["sweep"].get<bool>(), name.starts_with("fault-sweep/")) << name;
        EXPECT_TRUE(check["skippedWhen"].is_null() || check["skippedWhen"].is_string()) << name;
    }
    EXPECT_EQ(i, checks.size());
    // Each check says itself when it is skipped: one of every kind.
    for (const auto& [name, skippedWhen] :
         {std::pair<std::string, simhost::Json>{"lifecycle/startup-shutdown", nullptr},
          {"lifecycle/notifications", "the module registers no notifier"},
          {"lifecycle/menu-update", "the module adds no menu item"},
          {"lifecycle/menu-go", "the module adds no menu item"},
          {"lifecycle/unhandled-messages", nullptr},
          {"refuse-suite/AI Art Suite", "the module never asks for the suite"},
          {"fault-sweep/outputs-written",
           "no host call of the session could be failed: the module makes none"},
          {"fault-sweep/persistent",
           "no host call of the session could be failed: the module makes none"},
          {"snugview/fit-view", "the module installs no \"Snugview\" item"},
          {"snugview/about", "the module installs no \"Snugview\" item"},
          {"failure-report/repeat-window",
           "no failure alert the host can see, a module that cannot be unloaded, or a module the "
           "host's clock does not reach"},
          {"sequence/random", nullptr}}) {
        bool found = false;
        for (const simhost::Json& check : checks) {
            if (check["name"] == name) {
                found = true;
                EXPECT_EQ(check["skippedWhen"], skippedWhen) << name;
            }
        }
        EXPECT_TRUE(found) << name;
    }
}

} // namespace
} // namespace cli_testing
