// What `simhost run` says it did, word for word: the planned failures and whether each fired, a
// --choose that names no item that can be chosen (refused before the item would be chosen, with
// the items that can be), a selection the final view cannot show, and counts in the right
// number.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "cli_support.h"

namespace cli_testing {
namespace {

constexpr const char* kOneSquare =
    R"({"kind": "path", "name": "square", "targeted": true,
        "bounds": {"left": 0, "top": 10, "right": 10, "bottom": 0}})";

struct SaysCase {
    const char* label;
    std::string scene; // written to a scratch file of the label's name
    std::vector<std::string> options;
    int status;
    std::vector<std::string> parts; // in this order
    const char* absent;             // must not be in the output; null when not checked

    friend void PrintTo(const SaysCase& c, std::ostream* out) { *out << c.label; }
};

std::string SceneOf(const std::string& art, const std::string& rest = "") {
    return R"({"document": {"art": [)" + art + "]}" + rest + "}";
}

const std::string kItems = "the items that can be chosen: \"Snugview..\", \"Snugview\"\n";

const SaysCase kSaysCases[] = {
    {"CountsInTheRightNumber",
     SceneOf(kOneSquare),
     {},
     0,
     {": 1 object, 1 selected, window 800 x 600 view units\n", "Start-up: 0 (ok)\n",
      "Chose \"Snugview\": 0 (ok)\n", "Shut-down: 0 (ok)\n", "Violations: none\n",
      "What the module took from the host, given back by the end: all\n",
      "Failures the module gave though no host call failed: none\n"},
     "Planned failures"},
    // Plans of one operation fire in the order of their calls; one past the module's last call
    // of it never fires.
    {"PlannedFailuresEachFiredOrNot",
     SceneOf(kOneSquare, R"(, "host": {"failCalls": [
         {"operation": "ArtGetBounds", "nth": 9},
         {"operation": "ArtGetBounds", "nth": 1},
         {"operation": "ViewSetZoom", "nth": 1, "outputs": "written"}]})"),
     {},
     0,
     {"Shut-down: 0 (ok)\n"
      "Planned failures (host.failCalls): 1 of 3 fired\n"
      "  ArtGetBounds, call 9 of it (outputs not written): did not fire: the module made fewer "
      "calls of it\n"
      "  ArtGetBounds, call 1 of it (outputs not written): fired at host call #",
      "\n  ViewSetZoom, call 1 of it (outputs written): did not fire: the module made fewer calls "
      "of it\nMessages shown: none\n"},
     nullptr},
    {"NoSuchItem",
     SceneOf(kOneSquare),
     {"--choose", "snugview"},
     2,
     {"View before: ",
      "simhost: --choose: the module added no menu item labelled \"snugview\"; labels match "
      "exactly, case included; " +
          kItems,
      "Shut-down: 0 (ok)\n"},
     "Messages shown"},
    {"SubmenuTitle",
     SceneOf(kOneSquare),
     {"--choose", "About Vellumtide Plugins"},
     2,
     {"simhost: --choose: \"About Vellumtide Plugins\" opens a submenu, so it cannot be chosen; "
      "labels match exactly, case included; " +
      kItems},
     "Chose"},
    // View coordinates are 32-bit whole numbers: a selection far beyond them is measured at the
    // clamped edge, and the view lands nowhere near it.
    {"SelectionBeyondViewCoordinates",
     SceneOf(R"({"kind": "path", "name": "far", "targeted": true,
                 "bounds": {"left": 1e12, "top": 1.0000001e12, "right": 1.0000001e12,
                            "bottom": 1e12}})"),
     {},
     0,
     {"View after: centre (2147483247, ",
      "\nWarning: the selection lies beyond the view coordinates the host can hold (32-bit whole "
      "numbers, -2147483648 to 2147483647 view units); the host clamped them, and the view does "
      "not show the selection\nShut-down: 0 (ok)\n"},
     nullptr},
    {"SelectionInView", SceneOf(kOneSquare), {}, 0, {"View after: "}, "Warning"},
};

class RunSays : public ::testing::TestWithParam<SaysCase> {};

TEST_P(RunSays, WhatItDid) {
    const SaysCase& c = GetParam();
    const std::string scene = ScratchPath(std::string("says-") + c.label + ".json");
    WriteWholeFile(scene, c.scene);
    std::vector<std::string> arguments{"run", scene};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());

    const ProgramRun run = RunSimhost(arguments, std::string("says-") + c.label);

    EXPECT_EQ(PartsOutOfOrder(run.output, c.parts), "") << run.output;
    if (c.absent != nullptr) {
        EXPECT_EQ(run.output.find(c.absent), std::string::npos) << run.output;
    }
    EXPECT_EQ(run.status(), c.status) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Cases, RunSays, ::testing::ValuesIn(kSaysCases),
                         [](const ::testing::TestParamInfo<SaysCase>& info) {
                             return std::string(info.param.label);
                         });

// validate counts alike: one check is "1 check", no fault fired "0 faults".
TEST(ValidateSays, CountsInTheRightNumber) {
    const ProgramRun run = RunSimhost(
        {"validate", "--seed", "7", "--only", "^lifecycle/startup-shutdown$"}, "validate-counts");

    EXPECT_EQ(PartsOutOfOrder(run.output, {"  seed 7, 1 check, ", "\n0 faults fired; "}), "")
        << run.output;
    EXPECT_EQ(run.status(), 0) << run.output;
}

// A seed drawn from the clock is printed with the option that repeats the run; a seed given is
// printed alone (above).
TEST(ValidateSays, HowToRepeatARunWithADrawnSeed) {
    const ProgramRun run =
        RunSimhost({"validate", "--only", "^lifecycle/startup-shutdown$"}, "validate-drawn-seed");

    const std::regex drawn("\n  seed ([0-9]+) \\(repeat with --seed \\1\\), 1 check, ");
    EXPECT_TRUE(std::regex_search(run.output, drawn)) << run.output;
    EXPECT_EQ(run.status(), 0) << run.output;
}

} // namespace
} // namespace cli_testing
