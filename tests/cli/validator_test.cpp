// The validator: passes the Snugview module with every check, fails each broken module with the
// check that shows its fault named in the report, and refuses bad usage with status 2.
#include <gtest/gtest.h>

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
    {"CrashesOnANotification", BROKEN_CRASHES_ON_MESSAGE_FILE, "lifecycle/notifications", "crashed",
     "lifecycle/startup-shutdown"},
};

class BrokenModuleValidation : public ::testing::TestWithParam<BrokenModule> {};

TEST_P(BrokenModuleValidation, FailsWithTheCheckThatShowsTheFault) {
    const BrokenModule& c = GetParam();
    const std::string json = ScratchPath(std::string(c.label) + ".json");

    const ProgramRun run = RunSimhost({"validate", "--module", c.file, "--seed", "5", "--only",
                                       "^lifecycle/", "--timeout", "30", "--json", json},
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

struct UsageCase {
    const char* label;
    std::vector<std::string> arguments;
    const char* message;
};

void PrintTo(const UsageCase& c, std::ostream* out) {
    *out << c.label;
}

class ValidatorUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(ValidatorUsage, IsRefusedWithStatusTwo) {
    const UsageCase& c = GetParam();

    const ProgramRun run = RunSimhost(c.arguments, std::string("usage-") + c.label);

    EXPECT_EQ(run.status(), 2) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValidatorUsage,
    ::testing::Values(
        UsageCase{"BadPattern", {"validate", "--only", "(unclosed"}, "not a regular expression"},
        UsageCase{"NoMatchingCheck", {"validate", "--only", "^no-such-check$"}, "no check matches"},
        UsageCase{"NegativeTimeout", {"validate", "--timeout", "-1"}, "--timeout"},
        UsageCase{"UnknownOption", {"validate", "--strictness", "5"}, "--strictness"},
        UsageCase{"NoCommand", {}, "subcommand"}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return info.param.label; });

} // namespace
} // namespace cli_testing
