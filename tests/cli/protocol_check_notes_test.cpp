// What each protocol check tells of a module that passes it: the counts it exercised, each
// document's note under the document's name. A reader judges a pass by these notes, so they are
// compared word for word; the Snugview module's counts follow from what it does (below).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cli_support.h"
#include "validator_output.h"

namespace cli_testing {
namespace {

std::vector<std::string> NotesOfTheMenuCommands() {
    std::vector<std::string> notes;
    for (const char* document :
         {"nothing selected", "one path", "a plain group", "a clipping group",
          "nested groups holding a clipping group", "a text frame", "drawn from seed 5"})
        notes.push_back(std::string("document '") + document +
                        "': 3 menu items, 1 message shown, 1 page opened");
    return notes;
}

TEST(ProtocolCheckNotes, TellWhatEachCheckExercisedOnTheSnugviewModule) {
    const std::string json = ScratchPath("protocol-check-notes.json");

    const ProgramRun run = RunSimhost({"validate", "--module", SNUGVIEW_MODULE_FILE, "--seed", "5",
                                       "--only", "^(lifecycle|failure-report)/", "--json", json},
                                      "protocol-check-notes");

    ASSERT_EQ(run.status(), 0) << run.output;
    const simhost::Json report = ReadJson(json);
    ASSERT_TRUE(report.is_object()) << "no JSON report";
    // The module acquires every granted suite at start-up and gives each back; it registers two
    // notifiers and adds three items (the fit item, the shared group's parent and the about
    // item); the about item shows one message and opens one page. Twelve messages reach it (four
    // lifecycle messages, two notifications, a command and an update for each item), each sent
    // as six near misses.
    const std::map<std::string, std::vector<std::string>> expected{
        {"lifecycle/startup-shutdown", {"93 suite acquisitions, 93 releases"}},
        {"lifecycle/notifications", {"2 notifiers registered"}},
        {"lifecycle/menu-update", {}},
        {"lifecycle/menu-go", NotesOfTheMenuCommands()},
        {"lifecycle/unload", {}},
        {"lifecycle/reload", {}},
        {"lifecycle/repeated",
         {"a whole session on each document, then 3 unload/reload rounds in one"}},
        {"lifecycle/orders", {}},
        {"lifecycle/unhandled-messages", {"72 near-miss messages sent"}},
        {"failure-report/silent-codes",
         {"17 silent codes and 4 codes beside them, each failing a fresh start-up, each failing a "
          "reload (\"not handled\" too)"}},
        {"failure-report/repeat-window", {"8 failed reloads over 12 s of the host's clock"}},
    };
    std::map<std::string, std::vector<std::string>> told;
    for (const simhost::Json& check : report["checks"]) {
        std::vector<std::string> notes;
        for (const simhost::Json& note : check["notes"])
            notes.push_back(note.get<std::string>());
        told[check["name"].get<std::string>()] = notes;
    }
    EXPECT_EQ(told, expected);
}

} // namespace
} // namespace cli_testing
