// Arguments the program cannot act on, or that name what is not there: the exit status, a part
// of the message that names the problem, and, where nothing may have run, what must not appear.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cli_support.h"

namespace cli_testing {
namespace {

std::string Expand(const std::string& text) {
    return ExpandPlaces(text);
}

struct UsageCase {
    const char* label;
    std::vector<std::string> arguments;
    int status;
    const char* message; // a part of the output
    const char* absent;  // must not be in the output; null when not checked
    const char* file;    // written with text before the run; null when none
    const char* text;

    friend void PrintTo(const UsageCase& c, std::ostream* out) { *out << c.label; }
};

const UsageCase kUsageCases[] = {
    {"BadPattern",
     {"validate", "--only", "(unclosed"},
     2,
     "not a regular expression",
     nullptr,
     nullptr,
     nullptr},
    // A JSON report needs a file to go to; only the list may go to the output.
    {"JsonReportWithoutAFile",
     {"validate", "--json"},
     2,
     "simhost: --json: a file is needed, but with --list\n",
     "Validating",
     nullptr,
     nullptr},
    // A report that cannot be written is found out before any check runs, not after them all.
    {"JUnitReportInAMissingFolder",
     {"validate", "--junit", "{scratch}/no-such-folder/validate.xml"},
     2,
     "simhost: cannot write {scratch}/no-such-folder/validate.xml\n",
     "Validating",
     nullptr,
     nullptr},
    {"JsonReportInAMissingFolder",
     {"validate", "--json", "{scratch}/no-such-folder/validate.json"},
     2,
     "simhost: cannot write {scratch}/no-such-folder/validate.json\n",
     "Validating",
     nullptr,
     nullptr},
    {"CheckListInAMissingFolder",
     {"validate", "--list", "--json", "{scratch}/no-such-folder/checks.json"},
     2,
     "simhost: cannot write {scratch}/no-such-folder/checks.json\n",
     nullptr,
     nullptr,
     nullptr},
    {"NoMatchingCheck",
     {"validate", "--only", "^no-such-check$"},
     2,
     "no check matches",
     nullptr,
     nullptr,
     nullptr},
    {"NegativeTimeout", {"validate", "--timeout", "-1"}, 2, "--timeout", nullptr, nullptr, nullptr},
    {"NegativeSeed",
     {"validate", "--seed", "-5"},
     2,
     "simhost: --seed: expected a whole number from 0 to 18446744073709551615, found \"-5\"\n",
     nullptr,
     nullptr,
     nullptr},
    {"SeedTooLarge",
     {"validate", "--seed", "12345678901234567890123"},
     2,
     "found \"12345678901234567890123\" (too large)\n",
     nullptr,
     nullptr,
     nullptr},
    {"FractionalSeed",
     {"validate", "--seed", "1.5"},
     2,
     "simhost: --seed: expected a whole number from 0 to 18446744073709551615, found \"1.5\"\n",
     nullptr,
     nullptr,
     nullptr},
    {"ZeroTimeout",
     {"validate", "--timeout", "0"},
     2,
     "simhost: --timeout: expected a number of seconds from 0.1 to 3600, found \"0\" (too short)\n",
     nullptr,
     nullptr,
     nullptr},
    {"TimeoutBeyondDoubles",
     {"validate", "--timeout", "1e400"},
     2,
     "simhost: --timeout: expected a number of seconds from 0.1 to 3600, found \"1e400\"\n",
     nullptr,
     nullptr,
     nullptr},
    {"TimeoutNotANumber",
     {"validate", "--timeout", "soon"},
     2,
     "found \"soon\"\n",
     nullptr,
     nullptr,
     nullptr},
    // The numbers of every subcommand are checked alike, in one form: the option, what it
    // expected, what it found.
    {"NoJobs",
     {"validate", "--jobs", "0"},
     2,
     "simhost: --jobs: expected a whole number from 1 to 256, found \"0\" (too small)\n",
     nullptr,
     nullptr,
     nullptr},
    {"SweepFromCallZero",
     {"validate", "--from", "0"},
     2,
     "simhost: --from: expected a host call number from 1 to 18446744073709551615, found \"0\" "
     "(too small)\n",
     nullptr,
     nullptr,
     nullptr},
    {"RunTimeoutTooLong",
     {"run", "{examples}/clipped-artwork.json", "--timeout", "3601"},
     2,
     "simhost: --timeout: expected a number of seconds from 0.1 to 3600, found \"3601\" (too "
     "long)\n",
     "Start-up",
     nullptr,
     nullptr},
    {"SessionTimeLimitTooShort",
     {"session", "--time-limit", "0.5"},
     2,
     "simhost: --time-limit: expected a number of seconds from 1 to 86400, found \"0.5\" (too "
     "short)\n",
     "Messages",
     nullptr,
     nullptr},
    {"UnknownOption",
     {"validate", "--strictness", "5"},
     2,
     "--strictness",
     nullptr,
     nullptr,
     nullptr},
    {"NoCommand", {}, 2, "subcommand", nullptr, nullptr, nullptr},
    {"ItemTheModuleNeverAdded",
     {"run", "{examples}/clipped-artwork.json", "--choose", "Zoom Out"},
     2,
     "no menu item labelled \"Zoom Out\"",
     nullptr,
     nullptr,
     nullptr},
    {"ModuleThatCannotBeLoaded",
     {"run", "--module", "{scratch}/no-such-module", "{examples}/clipped-artwork.json"},
     2,
     "no-such-module",
     "Start-up",
     nullptr,
     nullptr},
    // A broken scene file stops the program before anything runs.
    {"BrokenSceneFile",
     {"run", "{scratch}/broken-scene.json"},
     2,
     "{scratch}/broken-scene.json: at /document/art/0/bounds: ",
     "Start-up",
     "{scratch}/broken-scene.json",
     R"({"document": {"art": [{"kind": "path", "bounds": {"left": 5}}]}})"},
    {"MissingSceneFile",
     {"run", "{scratch}/no-such-scene.json"},
     2,
     "{scratch}/no-such-scene.json: cannot open the file: No such file or directory",
     nullptr,
     nullptr,
     nullptr},
};

class CommandLine : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CommandLine, AnswersWithTheStatusAndNamesTheProblem) {
    const UsageCase& c = GetParam();
    if (c.file != nullptr)
        WriteWholeFile(Expand(c.file), c.text);
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments)
        arguments.push_back(Expand(argument));

    const ProgramRun run = RunSimhost(arguments, std::string("usage-") + c.label);

    EXPECT_EQ(run.status(), c.status) << run.output;
    EXPECT_NE(run.output.find(Expand(c.message)), std::string::npos) << run.output;
    if (c.absent != nullptr) {
        EXPECT_EQ(run.output.find(c.absent), std::string::npos) << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLine, ::testing::ValuesIn(kUsageCases),
                         [](const ::testing::TestParamInfo<UsageCase>& info) {
                             return std::string(info.param.label);
                         });

} // namespace
} // namespace cli_testing
