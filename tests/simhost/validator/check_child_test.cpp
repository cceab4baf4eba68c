// The child's side of a check, run in this process with its records caught: the work arguments
// it is started with, and the records and exit status each way a check can end. The parent reads
// a check as finished only when the end record and the status agree, so the two are checked
// together.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "simhost/validator/check_catalogue.h"
#include "simhost/validator/check_runner.h"

namespace simhost_self {
namespace {

using simhost::CheckWork;
using simhost::RecordKind;

// Each record as "KIND field", in the order written.
struct CaughtRecords {
    std::vector<std::string> lines;

    simhost::RecordWriter Writer() {
        return [this](RecordKind kind, std::initializer_list<std::string_view> fields) {
            std::string line = KindName(kind);
            for (std::string_view field : fields)
                line.append(" ").append(field);
            lines.push_back(line);
        };
    }

    static const char* KindName(RecordKind kind) {
        switch (kind) {
        case RecordKind::Problem:
            return "problem";
        case RecordKind::Warning:
            return "warning";
        case RecordKind::Note:
            return "note";
        case RecordKind::Skipped:
            return "skipped";
        case RecordKind::Fired:
            return "fired";
        case RecordKind::FailingAt:
            return "failing-at";
        case RecordKind::CheckEnd:
            return "end";
        case RecordKind::SweepRun:
            return "sweep-run";
        default:
            return "other";
        }
    }
};

CheckWork Work(std::string check, std::string module) {
    return {std::move(check), {std::move(module), 7, 3, "/tmp/replays"}};
}

TEST(CheckWorkArguments, AreReadBackAsWritten) {
    const CheckWork written = Work("fault-sweep/persistent", "/m/a b.so");

    const std::optional<CheckWork> read = simhost::ReadCheckWork(CheckWorkArguments(written));

    ASSERT_TRUE(read);
    EXPECT_EQ(read->check, "fault-sweep/persistent");
    EXPECT_EQ(read->options.module, "/m/a b.so");
    EXPECT_EQ(read->options.seed, 7u);
    EXPECT_EQ(read->options.from, 3u);
    EXPECT_EQ(read->options.replayFolder, "/tmp/replays");
}

TEST(CheckWorkArguments, OfAnotherCountAreNoCheckWork) {
    const std::vector<std::string> five = CheckWorkArguments(Work("c", "m"));
    for (size_t count : {size_t{0}, size_t{4}, size_t{6}}) {
        std::vector<std::string> arguments = five;
        arguments.resize(count, "extra");
        EXPECT_FALSE(simhost::ReadCheckWork(arguments)) << count << " arguments";
    }
}

struct ChildCase {
    const char* name;
    const char* check;
    int status;
    std::vector<std::string> records; // the end record last; a problem by its start
    friend void PrintTo(const ChildCase& c, std::ostream* out) { *out << c.name; }
};

// A module that is not there: the ways a check ends that need no module to reach.
const ChildCase kChildCases[] = {
    // The hidden load probe says only whether the module loads.
    {"LoadProbeOfAMissingModuleFails",
     "load-module",
     1,
     {"problem cannot load /no/such/module.so: ", "end fail"}},
    // A check that finds a problem says so, counts its faults, and ends failing with status 1.
    {"CheckThatCannotLoadTheModuleFails",
     "lifecycle/startup-shutdown",
     1,
     {"problem cannot load /no/such/module.so: ", "fired 0", "end fail"}},
    // A name that is no check's is the child's own error, status 2, its line kept to one line.
    {"UnknownCheckIsStatusTwo",
     "no/such\ncheck",
     2,
     {"problem no check named no/such check", "end fail"}},
};

class CheckChild : public ::testing::TestWithParam<ChildCase> {};

TEST_P(CheckChild, WritesItsRecordsAndAnEndThatAgreesWithItsStatus) {
    const ChildCase& c = GetParam();
    CaughtRecords caught;

    const int status =
        simhost::RunCheckInThisProcess(Work(c.check, "/no/such/module.so"), caught.Writer());

    EXPECT_EQ(status, c.status);
    ASSERT_EQ(caught.lines.size(), c.records.size()) << ::testing::PrintToString(caught.lines);
    for (size_t i = 0; i < c.records.size(); ++i)
        EXPECT_EQ(caught.lines[i].rfind(c.records[i], 0), 0u)
            << caught.lines[i] << " does not begin " << c.records[i];
}

INSTANTIATE_TEST_SUITE_P(Ends, CheckChild, ::testing::ValuesIn(kChildCases),
                         [](const ::testing::TestParamInfo<ChildCase>& info) {
                             return info.param.name;
                         });

// Arguments that are not a check's are refused before the process turns into a child: no
// channel is opened, nothing is run.
TEST(CheckChild, RefusesArgumentsThatAreNoChecksWithStatusTwo) {
    simhost::ChildArguments rightRole;
    rightRole.role = simhost::kCheckRole;
    rightRole.work = {"lifecycle/startup-shutdown", "m.so"};
    simhost::ChildArguments wrongRole;
    wrongRole.role = "run-session";
    wrongRole.work = CheckWorkArguments(Work("lifecycle/startup-shutdown", "m.so"));
    for (const simhost::ChildArguments& child : {rightRole, wrongRole}) {
        CaughtRecords caught;
        ::testing::internal::CaptureStderr();

        const int status = simhost::ServeCheck(child, caught.Writer());

        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "simhost: not a check's arguments: run-check CHECK MODULE SEED FROM "
                  "REPLAY-FOLDER\n")
            << child.role;
        EXPECT_EQ(status, 2) << child.role;
        EXPECT_TRUE(caught.lines.empty()) << child.role;
    }
}

} // namespace
} // namespace simhost_self
