// The persistent sweep gives every host call of a clean session its turn, the last one included:
// each run fails one call of the session and every later call of its operation, and a module
// whose sessions run alike up to the failed call meets every planned failure.
#include <gtest/gtest.h>

#include <cstdio>

#include "cli_support.h"
#include "validator_output.h"

namespace cli_testing {
namespace {

TEST(PersistentSweep, FailsEveryHostCallOfTheCleanSessionTheLastOneIncluded) {
    const std::string json = ScratchPath("persistent-sweep-turns.json");

    const ProgramRun run = RunSimhost({"validate", "--module", BROKEN_KEEPS_SUITE_FILE, "--only",
                                       "^fault-sweep/persistent$", "--json", json},
                                      "persistent-sweep-turns");

    const simhost::Json report = ReadJson(json);
    ASSERT_TRUE(report.is_object()) << "no JSON report: " << run.output;
    ASSERT_EQ(report["checks"].size(), 1u) << run.output;
    const simhost::Json& check = report["checks"][0];
    ASSERT_EQ(check["notes"].size(), 1u) << simhost::JsonText(check, 2);
    const std::string note = check["notes"][0];
    unsigned long long runs = 0;
    unsigned long long from = 0;
    unsigned long long calls = 0;
    unsigned long long fired = 0;
    ASSERT_EQ(std::sscanf(note.c_str(), "%llu runs from host call %llu of %llu, %llu faults fired",
                          &runs, &from, &calls, &fired),
              4)
        << note;
    EXPECT_EQ(from, 1u) << note;
    EXPECT_GT(calls, 1u) << note;
    // One run for each call of the clean session, every one of them failed, and one more that
    // finds no call left to fail.
    EXPECT_EQ(fired, calls) << note;
    EXPECT_EQ(runs, calls + 1) << note;
    EXPECT_EQ(check["faultsFired"], calls) << simhost::JsonText(check, 2);
}

} // namespace
} // namespace cli_testing
