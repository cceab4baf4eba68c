// The host's order of messages as random sequences keep it: a step's text read back, the order
// rules named at the first step that breaks them, a sequence cut short closed as the host would
// close it, and a drawn sequence that always keeps the rules.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "simhost/sequences/sequence_plan.h"

namespace simhost_self {
namespace {

using simhost::SequenceStep;
using Kind = simhost::SequenceStep::Kind;
using Steps = std::vector<SequenceStep>;

struct StepTextCase {
    const char* text;
    std::optional<SequenceStep> step; // nothing: refused
};

TEST(SequenceStepText, ReadsEveryStepItWritesAndNothingElse) {
    const StepTextCase cases[] = {
        {"startup", SequenceStep{Kind::Startup}},
        {"notify", SequenceStep{Kind::Notify}},
        {"update", SequenceStep{Kind::Update}},
        {"choose 1", SequenceStep{Kind::Choose, 1}},
        {"choose 999999", SequenceStep{Kind::Choose, 999999}},
        {"about", SequenceStep{Kind::About}},
        {"unload", SequenceStep{Kind::Unload}},
        {"reload", SequenceStep{Kind::Reload}},
        {"quit-notify", SequenceStep{Kind::QuitNotify}},
        {"shutdown", SequenceStep{Kind::Shutdown}},
        // An item number of seven digits is no item any module adds.
        {"choose 1000000", std::nullopt},
        {"choose 0", std::nullopt},
        {"choose", std::nullopt},
        {"choose ", std::nullopt},
        {"choose -1", std::nullopt},
        {"choose 1x", std::nullopt},
        {"startup 1", std::nullopt},
        {"Startup", std::nullopt},
        {"", std::nullopt},
    };
    for (const StepTextCase& c : cases) {
        EXPECT_EQ(simhost::ReadStepText(c.text), c.step) << '"' << c.text << '"';
        if (c.step) {
            EXPECT_EQ(simhost::StepText(*c.step), c.text);
        }
    }
}

TEST(SequenceStepText, StepsAndFaultsReadAsOneLine) {
    EXPECT_EQ(simhost::StepsText({{Kind::Startup}, {Kind::Choose, 2}, {Kind::Shutdown}}),
              "startup, choose 2, shutdown");
    EXPECT_EQ(simhost::StepsText({}), "");
    EXPECT_EQ(simhost::FaultText({"ArtGetBounds", 3, true, simhost::Outputs::NotWritten}),
              "ArtGetBounds call 3 on, outputs not written");
    EXPECT_EQ(simhost::FaultText({"ViewSetZoom", 1, false, simhost::Outputs::Written}),
              "ViewSetZoom call 1, outputs written");
}

struct OrderCase {
    const char* name;
    Steps steps;
    const char* problem; // OrderProblem's answer
    Steps normalised;    // Normalise's answer

    friend void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }
};

const OrderCase kOrders[] = {
    {"Kept",
     {{Kind::Startup},
      {Kind::Unload},
      {Kind::Reload},
      {Kind::Shutdown},
      {Kind::Startup},
      {Kind::Shutdown}},
     "",
     {{Kind::Startup},
      {Kind::Unload},
      {Kind::Reload},
      {Kind::Shutdown},
      {Kind::Startup},
      {Kind::Shutdown}}},
    {"Empty", {}, "", {}},
    {"MessageBeforeStartup",
     {{Kind::About}, {Kind::Startup}, {Kind::Shutdown}},
     "step 1 (about): the module is not running",
     {{Kind::Startup}, {Kind::Shutdown}}},
    {"ReloadWhileRunning",
     {{Kind::Startup}, {Kind::Reload}, {Kind::Shutdown}},
     "step 2 (reload): the module is already running",
     {{Kind::Startup}, {Kind::Shutdown}}},
    {"MessageAfterUnload",
     {{Kind::Startup}, {Kind::Unload}, {Kind::Choose, 1}, {Kind::Reload}, {Kind::Shutdown}},
     "step 3 (choose 1): after unload only reload may come",
     {{Kind::Startup}, {Kind::Unload}, {Kind::Reload}, {Kind::Shutdown}}},
    {"MessageAfterShutdown",
     {{Kind::Startup}, {Kind::Shutdown}, {Kind::Update}},
     "step 3 (update): the module is not running",
     {{Kind::Startup}, {Kind::Shutdown}}},
    {"LeftRunning",
     {{Kind::Startup}, {Kind::Notify}},
     "the sequence ends before the module is shut down",
     {{Kind::Startup}, {Kind::Notify}, {Kind::Shutdown}}},
    // Unloaded code must come back before it can be shut down.
    {"LeftUnloaded",
     {{Kind::Startup}, {Kind::Unload}},
     "the sequence ends before the module is shut down",
     {{Kind::Startup}, {Kind::Unload}, {Kind::Reload}, {Kind::Shutdown}}},
};

class SequenceOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SequenceOrder, NamesTheFirstStepOutOfOrderAndNormalisesToTheRules) {
    const OrderCase& c = GetParam();

    EXPECT_EQ(simhost::OrderProblem(c.steps), c.problem);
    EXPECT_EQ(simhost::StepsText(simhost::Normalise(c.steps)), simhost::StepsText(c.normalised));
    EXPECT_EQ(simhost::OrderProblem(simhost::Normalise(c.steps)), "");
}

INSTANTIATE_TEST_SUITE_P(Orders, SequenceOrder, ::testing::ValuesIn(kOrders),
                         [](const ::testing::TestParamInfo<OrderCase>& info) {
                             return std::string(info.param.name);
                         });

// Over many draws: every sequence keeps the order rules, is at least as long as asked, chooses
// only items the module has (none when it has none), and reaches every kind of step.
TEST(SequenceDraw, KeepsTheRulesAndChoosesOnlyItemsThereAre) {
    for (const size_t items : {size_t{0}, size_t{1}, size_t{3}}) {
        std::mt19937_64 random(items + 7);
        std::vector<bool> seen(9, false);
        for (int draw = 0; draw < 200; ++draw) {
            const size_t length = 6 + static_cast<size_t>(draw % 25);
            const Steps steps = simhost::DrawSteps(random, length, items);
            ASSERT_EQ(simhost::OrderProblem(steps), "") << simhost::StepsText(steps);
            ASSERT_GE(steps.size(), length) << simhost::StepsText(steps);
            for (const SequenceStep& step : steps) {
                seen[static_cast<size_t>(step.kind)] = true;
                if (step.kind != Kind::Choose)
                    continue;
                EXPECT_GE(step.item, 1u) << simhost::StepsText(steps);
                EXPECT_LE(step.item, items) << simhost::StepsText(steps);
            }
        }
        for (size_t kind = 0; kind < seen.size(); ++kind) {
            const bool expected = items > 0 || static_cast<Kind>(kind) != Kind::Choose;
            EXPECT_EQ(seen[kind], expected) << "kind " << kind << ", " << items << " items";
        }
    }
}

// A sequence drawn while the module runs is closed by the application's shut-down notifiers
// before the shut-down, as a user quitting would close it.
TEST(SequenceDraw, LeftRunningEndsWithTheQuitNotifiersThenShutdown) {
    std::mt19937_64 random(1);
    size_t closedByQuitting = 0;
    for (int draw = 0; draw < 200; ++draw) {
        const Steps steps = simhost::DrawSteps(random, 1, 2);
        ASSERT_GE(steps.size(), 2u);
        EXPECT_EQ(steps.front().kind, Kind::Startup);
        EXPECT_EQ(steps.back().kind, Kind::Shutdown);
        closedByQuitting += steps.size() == 3 && steps[1].kind == Kind::QuitNotify ? 1 : 0;
    }
    // A draw of one step is the start-up alone, left running every time.
    EXPECT_EQ(closedByQuitting, 200u);
}

} // namespace
} // namespace simhost_self
