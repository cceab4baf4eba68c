// The command that reproduces a failed check, as exact text: each option it must carry, the
// check's name as a pattern that matches it alone, and words quoted for this platform's shell.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "simhost/validator/reproduce_command.h"

namespace simhost_self {
namespace {

struct ReproduceCase {
    const char* name;
    const char* program;
    const char* module;
    const char* check;
    uint64_t seed;
    uint64_t firstFailingCall;
    double messageSeconds;
    const char* posix;   // the command for a POSIX shell
    const char* windows; // the command for cmd.exe and PowerShell

    friend void PrintTo(const ReproduceCase& c, std::ostream* out) { *out << c.name; }
};

constexpr double kDefault = simhost::kDefaultMessageSeconds;

const ReproduceCase kReproduceCases[] = {
    {"SeedAndExactName", "/opt/simhost", "/m/a.aip", "lifecycle/menu-go", 5, 0, kDefault,
     "/opt/simhost validate --module /m/a.aip --only '^lifecycle/menu-go$' --seed 5",
     "/opt/simhost validate --module /m/a.aip --only \"^lifecycle/menu-go$\" --seed 5"},
    {"SweepStartsAtItsFailingCall", "/opt/simhost", "/m/a.aip", "fault-sweep/outputs-written", 7, 6,
     kDefault,
     "/opt/simhost validate --module /m/a.aip --only '^fault-sweep/outputs-written$' --seed 7 "
     "--from 6",
     "/opt/simhost validate --module /m/a.aip --only \"^fault-sweep/outputs-written$\" --seed 7 "
     "--from 6"},
    {"TimeLimitNotTheDefault", "/opt/simhost", "/m/a.aip", "lifecycle/menu-go", 5, 0, 2.5,
     "/opt/simhost validate --module /m/a.aip --only '^lifecycle/menu-go$' --seed 5 --timeout 2.5",
     "/opt/simhost validate --module /m/a.aip --only \"^lifecycle/menu-go$\" --seed 5 --timeout "
     "2.5"},
    {"PathsWithSpaces", "/opt/my tools/simhost", "/m/my module.aip", "lifecycle/menu-go", 5, 0,
     kDefault,
     "'/opt/my tools/simhost' validate --module '/m/my module.aip' --only '^lifecycle/menu-go$' "
     "--seed 5",
     "\"/opt/my tools/simhost\" validate --module \"/m/my module.aip\" --only "
     "\"^lifecycle/menu-go$\" --seed 5"},
    {"QuoteInAPath", "/opt/simhost", "/m/it's.aip", "lifecycle/menu-go", 5, 0, kDefault,
     "/opt/simhost validate --module '/m/it'\\''s.aip' --only '^lifecycle/menu-go$' --seed 5",
     "/opt/simhost validate --module \"/m/it's.aip\" --only \"^lifecycle/menu-go$\" --seed 5"},
    // Every character a pattern gives a meaning to stands for itself.
    {"PatternCharactersInTheName", "/opt/simhost", "/m/a.aip", "odd/a.b(c)[d]{e}*+?|^$\\", 5, 0,
     kDefault,
     "/opt/simhost validate --module /m/a.aip --only "
     "'^odd/a\\.b\\(c\\)\\[d\\]\\{e\\}\\*\\+\\?\\|\\^\\$\\\\$' --seed 5",
     "/opt/simhost validate --module /m/a.aip --only "
     "\"^odd/a\\.b\\(c\\)\\[d\\]\\{e\\}\\*\\+\\?\\|\\^\\$\\\\$\" --seed 5"},
};

class Reproduce : public ::testing::TestWithParam<ReproduceCase> {};

TEST_P(Reproduce, CarriesEveryOptionTheCheckRanWith) {
    const ReproduceCase& c = GetParam();
    simhost::ValidationOptions options;
    options.program = c.program;
    options.module = c.module;
    options.seed = c.seed;
    options.messageSeconds = c.messageSeconds;
    simhost::CheckResult result;
    result.name = c.check;
    result.firstFailingCall = c.firstFailingCall;
#ifdef _WIN32
    const char* expected = c.windows;
#else
    const char* expected = c.posix;
#endif

    EXPECT_EQ(simhost::ReproduceCommand(options, result), expected);
}

INSTANTIATE_TEST_SUITE_P(Commands, Reproduce, ::testing::ValuesIn(kReproduceCases),
                         [](const ::testing::TestParamInfo<ReproduceCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace simhost_self
