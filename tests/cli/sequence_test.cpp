// sequence/random: a module that breaks a rule only in some order of messages fails it with a
// sequence shrunk to the few messages that show the fault, and `simhost session --replay` runs
// that sequence again to the same judgement; the Snugview module passes it whatever the seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "cli_support.h"
#include "validator_output.h"

namespace cli_testing {
namespace {

struct OrderFault {
    const char* label;
    const char* module;
    const char* document;           // the document the shrunk sequence runs on
    std::vector<std::string> steps; // the shrunk sequence
    const char* problem;            // what the judge says of it
};

void PrintTo(const OrderFault& c, std::ostream* out) {
    *out << c.label;
}

const OrderFault kOrderFaults[] = {
    {"LeaksOnlyWhenNothingIsSelected",
     BROKEN_LEAKS_WHEN_EMPTY_FILE,
     "nothing selected",
     {"startup", "choose 1", "shutdown"},
     "at the end: 1 art list(s) left"},
    {"ReleasesTwiceOnlyInAPlainGroup",
     BROKEN_RELEASES_TWICE_IN_PLAIN_GROUP_FILE,
     "a plain group",
     {"startup", "choose 1", "shutdown"},
     "violation: MemoryReleaseHandle: not a live memory handle"},
    // No fixed plan of the validator starts the module twice in one load.
    {"LeaksOnlyInASecondSession",
     BROKEN_LEAKS_IN_SECOND_SESSION_FILE,
     nullptr,
     {"startup", "shutdown", "startup", "choose 1", "shutdown"},
     "at the end: 1 art list(s) left"},
};

// The replay file the check's report names, read from the problems themselves (not their JSON
// text, which doubles a Windows path's backslashes) and unquoted as the shell would.
std::string ReplayFileOf(const simhost::Json& problems) {
    const std::string marker = " --replay ";
    for (const simhost::Json& problem : problems) {
        const std::string text = problem.get<std::string>();
        const size_t at = text.find(marker);
        if (at == std::string::npos)
            continue;
        const std::vector<std::string> words = ShellWords(text.substr(at + marker.size()));
        return words.empty() ? "" : words[0];
    }
    return "";
}

class SequenceCheck : public ::testing::TestWithParam<OrderFault> {};

TEST_P(SequenceCheck, ShrinksTheFailingSequenceAndReplaysIt) {
    const OrderFault& c = GetParam();
    const std::string json = ScratchPath(std::string("sequence-") + c.label + ".json");
    const test_files::ScratchFolder replays(
        test_files::ProcessScratchPath(std::string("sequence-replays-") + c.label));

    const ProgramRun run =
        RunSimhost({"validate", "--module", c.module, "--seed", "5", "--only", "^sequence/random$",
                    "--json", json, "--replay-dir", replays.path()},
                   std::string("sequence-") + c.label);

    EXPECT_EQ(run.status(), 1) << run.output;
    const simhost::Json report = ParseJson(ReadWholeFile(json));
    ASSERT_TRUE(report.is_object()) << "no JSON report";
    ASSERT_EQ(report["checks"].size(), 1u);
    const std::string problems = simhost::JsonText(report["checks"][0]["problems"], 2);
    EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
    // The first line says which sequence failed, how far it shrank in how many trials (to a
    // minimal one: the trials did not run out), and what is left.
    const std::string first = report["checks"][0]["problems"][0].get<std::string>();
    std::string steps;
    for (const std::string& step : c.steps)
        steps += (steps.empty() ? "" : ", ") + step;
    EXPECT_TRUE(std::regex_match(
        first, std::regex("sequence [0-9]+ of 20 on document '[^']+' broke a rule; shrunk from "
                          "[0-9]+ messages and [0-9]+ faults? to " +
                          std::to_string(c.steps.size()) + " and 0 in [0-9]+ trials?: " + steps)))
        << first;
    const std::string replay = ReplayFileOf(report["checks"][0]["problems"]);
    ASSERT_FALSE(replay.empty()) << problems;
    const simhost::Json written = ParseJson(ReadWholeFile(replay));
    ASSERT_TRUE(written.is_object()) << replay;
    EXPECT_EQ(written["steps"].get<std::vector<std::string>>(), c.steps)
        << simhost::JsonText(written, 2);
    EXPECT_TRUE(written["faults"].empty()) << simhost::JsonText(written, 2);
    if (c.document != nullptr) {
        EXPECT_EQ(written["document"]["name"], c.document) << simhost::JsonText(written, 2);
    }

    const ProgramRun replayed = RunSimhost({"session", "--module", c.module, "--replay", replay},
                                           std::string("sequence-replay-") + c.label);

    EXPECT_EQ(replayed.status(), 1) << replayed.output;
    EXPECT_EQ(
        PartsOutOfOrder(replayed.output, {"  Startup -> 0\n", "Judged: rules broken\n", c.problem}),
        "")
        << replayed.output;
}

INSTANTIATE_TEST_SUITE_P(Modules, SequenceCheck, ::testing::ValuesIn(kOrderFaults),
                         [](const ::testing::TestParamInfo<OrderFault>& info) {
                             return info.param.label;
                         });

TEST(SequenceCheck, PassesTheSnugviewModuleWhateverTheSeed) {
    for (const char* seed : {"1", "5", "11", "18446744073709551615"}) {
        const test_files::ScratchFolder replays(
            test_files::ProcessScratchPath(std::string("sequence-snugview-replays-") + seed));

        const ProgramRun run =
            RunSimhost({"validate", "--module", SNUGVIEW_MODULE_FILE, "--seed", seed, "--only",
                        "^sequence/random$", "--replay-dir", replays.path()},
                       std::string("sequence-snugview-") + seed);

        EXPECT_EQ(run.status(), 0) << "seed " << seed << ": " << run.output;
        EXPECT_EQ(LastLine(run.output),
                  "PASS: 1 check: 1 passed, 0 failed, 0 crashed, 0 hung, 0 skipped")
            << "seed " << seed << ": " << run.output;
        // A sequence that passes leaves no replay file behind.
        EXPECT_TRUE(std::filesystem::is_empty(replays.path())) << "seed " << seed;
    }
}

// What the check ran is said in its note: every sequence on the seed's documents in turn, the
// items the module adds, and the faults planned and fired, for a seed the same on every platform.
TEST(SequenceCheck, SaysWhatItRanForTheSeed) {
    const std::string json = ScratchPath("sequence-note.json");
    const test_files::ScratchFolder replays(test_files::ProcessScratchPath("sequence-note"));

    const ProgramRun run =
        RunSimhost({"validate", "--module", SNUGVIEW_MODULE_FILE, "--seed", "5", "--only",
                    "^sequence/random$", "--json", json, "--replay-dir", replays.path()},
                   "sequence-note");

    EXPECT_EQ(run.status(), 0) << run.output;
    const simhost::Json report = ParseJson(ReadWholeFile(json));
    ASSERT_TRUE(report.is_object()) << "no JSON report";
    ASSERT_EQ(report["checks"].size(), 1u);
    EXPECT_EQ(simhost::JsonText(report["checks"][0]["notes"]),
              R"(["20 sequences on 7 documents, 2 items to choose: 1087 messages, 33 faults )"
              R"(planned, 67 fired"])");
    EXPECT_EQ(report["checks"][0]["faultsFired"], 67);
    // The report carries the seed it ran with, and the time the run took (never none).
    EXPECT_EQ(report["seed"], 5);
    EXPECT_GT(report["seconds"].get<double>(), 0.0);
}

// The sequences run on the validator's strict host, and so does their replay: a module that
// keeps the basic suite of its start-up passes the everyday host, which hands every message the
// same one, and is stopped by the strict one at its first call through it in a later message.
TEST(SequenceCheck, RunsAndReplaysOnTheStrictHost) {
    const std::string json = ScratchPath("sequence-strict.json");
    const test_files::ScratchFolder replays(test_files::ProcessScratchPath("sequence-strict"));
    const std::string stopped = "the host ended the message: SuiteRelease called through the "
                                "basic suite of an earlier message";

    const ProgramRun run =
        RunSimhost({"validate", "--module", BROKEN_KEEPS_OLD_BASIC_SUITE_FILE, "--seed", "5",
                    "--only", "^sequence/random$", "--json", json, "--replay-dir", replays.path()},
                   "sequence-strict");

    EXPECT_EQ(run.status(), 1) << run.output;
    const simhost::Json report = ParseJson(ReadWholeFile(json));
    ASSERT_TRUE(report.is_object()) << "no JSON report";
    ASSERT_EQ(report["checks"].size(), 1u);
    const std::string problems = simhost::JsonText(report["checks"][0]["problems"], 2);
    EXPECT_NE(problems.find(stopped), std::string::npos) << problems;

    const std::string replay = ScratchPath("sequence-strict-replay.json");
    WriteWholeFile(replay, R"({"format": "simhost-sequence", "version": 1,
        "document": {"seed": 5, "index": 0, "name": "nothing selected"},
        "steps": ["startup", "shutdown"], "faults": []})");
    const ProgramRun replayed =
        RunSimhost({"session", "--module", BROKEN_KEEPS_OLD_BASIC_SUITE_FILE, "--replay", replay},
                   "sequence-strict-replay");

    EXPECT_EQ(replayed.status(), 1) << replayed.output;
    EXPECT_NE(replayed.output.find("The session ended early: " + stopped), std::string::npos)
        << replayed.output;
}

// A replay file the host would not send as written is refused before anything runs.
TEST(SequenceCheck, RefusesAReplayFileOutOfTheHostsOrder) {
    const std::string file = ScratchPath("sequence-out-of-order.json");
    WriteWholeFile(file, R"({"format": "simhost-sequence", "version": 1,
        "document": {"seed": 5, "index": 0, "name": "nothing selected"},
        "steps": ["startup", "reload", "shutdown"], "faults": []})");

    const ProgramRun run = RunSimhost(
        {"session", "--module", SNUGVIEW_MODULE_FILE, "--replay", file}, "sequence-out-of-order");

    EXPECT_EQ(run.status(), 2) << run.output;
    EXPECT_NE(run.output.find("at /steps: the host would not send this order: step 2 (reload): "
                              "the module is already running"),
              std::string::npos)
        << run.output;
}

// A replay file that is not JSON is refused with the place of the fault in it.
TEST(SequenceCheck, RefusesAReplayFileThatIsNotJsonSayingWhere) {
    const std::string file = ScratchPath("sequence-not-json.json");
    WriteWholeFile(file, "{\"format\": \"simhost-sequence\",\n \"version\" 1}");

    const ProgramRun run = RunSimhost(
        {"session", "--module", SNUGVIEW_MODULE_FILE, "--replay", file}, "sequence-not-json");

    EXPECT_EQ(run.status(), 2) << run.output;
    EXPECT_EQ(run.output, "simhost: " + file +
                              ": not JSON: line 2, column 12: expected ':' after the key, found "
                              "'1'\n");
}

} // namespace
} // namespace cli_testing
