// What the command line says, word for word, when the words it was given name no subcommand,
// leave out an argument, give one too many or pair options that do nothing together; what every
// subcommand says of a file it cannot read; its help and version; a scene read from standard
// input.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_support.h"

namespace cli_testing {
namespace {

struct WordsCase {
    const char* label;
    std::vector<std::string> arguments; // {scratch} and {examples} expanded
    int status;
    const char* output; // the whole output, {scratch} expanded

    friend void PrintTo(const WordsCase& c, std::ostream* out) { *out << c.label; }
};

constexpr const char* kSubcommandsHint =
    "(simhost --help tells what run, validate, session and diff do)";

const WordsCase kWordsCases[] = {
    {"NoSubcommand", {}, 2, "simhost: a subcommand is needed {hint}\n"},
    {"MisspelledSubcommand",
     {"runn", "x.json"},
     2,
     "simhost: no subcommand \"runn\": did you mean \"run\"? {hint}\n"},
    {"MisspelledAfterModule",
     {"--module", "m.so", "vaildate"},
     2,
     "simhost: no subcommand \"vaildate\": did you mean \"validate\"? {hint}\n"},
    {"WordNearNoSubcommand", {"help"}, 2, "simhost: no subcommand \"help\" {hint}\n"},
    {"SecondTraceMissing",
     {"diff", "A.json"},
     2,
     "simhost: B.json: missing (usage: simhost diff [OPTIONS] A.json B.json)\n"},
    {"SceneMissing", {"run"}, 2, "simhost: SCENE: missing (usage: simhost run [OPTIONS] SCENE)\n"},
    {"UnknownOption",
     {"validate", "--strictness", "5"},
     2,
     "simhost: --strictness: not an option of validate (simhost validate --help lists them)\n"},
    {"OneWordTooMany",
     {"run", "a.json", "b.json"},
     2,
     "simhost: \"b.json\": more than run takes (usage: simhost run [OPTIONS] SCENE)\n"},
    // --list runs no check: what only a run uses is refused rather than ignored.
    {"JUnitBesideList",
     {"validate", "--list", "--junit", "{scratch}/never.xml"},
     2,
     "simhost: --junit: does nothing with --list, which runs no check\n"},
    {"SeedBesideList",
     {"validate", "--seed", "5", "--list"},
     2,
     "simhost: --seed: does nothing with --list, which runs no check\n"},
    {"ReplayFolderBesideList",
     {"validate", "--list", "--replay-dir", "{scratch}"},
     2,
     "simhost: --replay-dir: does nothing with --list, which runs no check\n"},
    // Refused before any check runs, rather than found when a failing sequence is written.
    {"ReplayFolderThatIsNotThere",
     {"validate", "--replay-dir", "{scratch}/no-such-folder"},
     2,
     "simhost: --replay-dir: expected a folder that exists, found "
     "\"{scratch}/no-such-folder\"\n"},
    // A file that cannot be read says so alike in every subcommand, with the system's reason.
    {"RunEmptyScene",
     {"run", "{scratch}/empty.json"},
     2,
     "simhost: {scratch}/empty.json: the file is empty\n"},
    {"ReplayEmptyFile",
     {"session", "--replay", "{scratch}/empty.json"},
     2,
     "simhost: {scratch}/empty.json: the file is empty\n"},
    {"DiffEmptyAndMissing",
     {"diff", "{scratch}/empty.json", "{scratch}/gone.json"},
     2,
     "simhost: {scratch}/empty.json: the file is empty\n"
     "simhost: {scratch}/gone.json: cannot open the file: No such file or directory\n"},
    {"RunMissingScene",
     {"run", "{scratch}/gone.json"},
     2,
     "simhost: {scratch}/gone.json: cannot open the file: No such file or directory\n"},
    {"ReplayMissingFile",
     {"session", "--replay", "{scratch}/gone.json"},
     2,
     "simhost: {scratch}/gone.json: cannot open the file: No such file or directory\n"},
    {"RunFolderAsScene",
     {"run", "{scratch}/folder.json"},
     2,
     "simhost: {scratch}/folder.json: cannot read the file: Is a directory\n"},
    {"ReplayFolder",
     {"session", "--replay", "{scratch}/folder.json"},
     2,
     "simhost: {scratch}/folder.json: cannot read the file: Is a directory\n"},
    {"DiffFolder",
     {"diff", "{scratch}/folder.json", "{scratch}/folder.json"},
     2,
     "simhost: {scratch}/folder.json: cannot read the file: Is a directory\n"
     "simhost: {scratch}/folder.json: cannot read the file: Is a directory\n"},
};

std::string Expected(const char* text) {
    std::string expected = ExpandPlaces(text);
    const std::string hint = "{hint}";
    if (const size_t at = expected.find(hint); at != std::string::npos)
        expected.replace(at, hint.size(), kSubcommandsHint);
    return expected;
}

class CommandWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(CommandWords, SaysExactlyWhatIsWrong) {
    const WordsCase& c = GetParam();
    WriteWholeFile(ScratchPath("empty.json"), "");
    std::filesystem::create_directories(ScratchPath("folder.json"));
    std::filesystem::remove(ScratchPath("gone.json"));
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments)
        arguments.push_back(ExpandPlaces(argument));

    const ProgramRun run = RunSimhost(arguments, std::string("words-") + c.label);

    EXPECT_EQ(run.output, Expected(c.output));
    EXPECT_EQ(run.status(), c.status);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandWords, ::testing::ValuesIn(kWordsCases),
                         [](const ::testing::TestParamInfo<WordsCase>& info) {
                             return std::string(info.param.label);
                         });

// Each subcommand's help lists every option it takes, --module included where it runs a
// module, the defaults a user would otherwise have to guess, and what each exit status means.
struct HelpCase {
    const char* subcommand;
    std::vector<std::string> parts; // in this order
};

const HelpCase kHelpCases[] = {
    {"run",
     {"Usage: simhost run [OPTIONS] SCENE\n", "  SCENE REQUIRED ", "- reads it from standard input",
      "  --module FILE ", "  --choose LABEL=Snugview ", "  --picture FILE.svg ", "  --html FILE ",
      "  --trace FILE.json ", "  --log ", "  --timeout S:seconds, from 0.1 to 3600=60\n",
      "  --time-limit S:seconds, from 1 to 86400=3600\n", "Exit status:\n",
      "  0  a clean session\n", "  2  bad usage", "  3  the module hung\n"}},
    {"session",
     {"Usage: simhost session [OPTIONS]\n", "  --module FILE ", "  --replay SEQUENCE.json ",
      "on the module the file records unless --module names another",
      "  --timeout S:", "  --time-limit S:", "Exit status:\n",
      "for --replay also a recorded module whose bytes have changed, or a\n"
      "     step the module gives no means to send (the replay stops there)\n",
      "  3  the module hung\n"}},
    {"validate",
     {"Usage: simhost validate [OPTIONS]\n", "  --module FILE ",
      "  --seed N:", "(default: drawn at random, and printed to repeat the run)", "  --junit FILE ",
      "  --json FILE ", "  --only REGEX ", "  --timeout S:", "  --time-limit S:", "  --list ",
      "  --jobs N:", "  --from K:from 1 to 18446744073709551615=1\n",
      "  --replay-dir DIR:a folder ", "(default: the system's temporary folder)", "Exit status:\n",
      "  0  every check passed\n", "  1  a check failed or hung\n"}},
    {"diff",
     {"Usage: simhost diff [OPTIONS] A.json B.json\n", "  A.json REQUIRED ", "  B.json REQUIRED ",
      "  --html FILE ", "Exit status:\n", "  0  the two sessions behaved the same\n",
      "  1  they differ\n"}},
};

TEST(CommandHelp, ListsEveryOptionItsDefaultsAndTheExitStatuses) {
    for (const HelpCase& c : kHelpCases) {
        const ProgramRun run =
            RunSimhost({c.subcommand, "--help"}, std::string("help-") + c.subcommand);
        EXPECT_EQ(run.status(), 0) << c.subcommand;
        EXPECT_EQ(PartsOutOfOrder(run.output, c.parts), "") << run.output;
    }
}

TEST(CommandVersion, NamesTheModuleVersionAndTheBuild) {
    const ProgramRun run = RunSimhost({"--version"}, "version");
    const std::string start = std::string("simhost for Snugview ") + SNUGVIEW_VERSION + ", built ";
    EXPECT_EQ(run.output.substr(0, start.size()), start) << run.output;
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
    EXPECT_EQ(run.status(), 0);
}

// "-" (and the system's own name for it) reads the scene from standard input, as the child
// that runs the session gets the input handed down. A shell gives the input here.
TEST(SceneFromStandardInput, RunsAsFromTheFile) {
#ifdef _WIN32
    GTEST_SKIP() << "the shell that pipes the input is a POSIX one";
#else
    const std::string scene = ExpandPlaces("{examples}/clipped-artwork.json");
    WriteWholeFile(ScratchPath("empty.json"), "");
    const struct {
        const char* name;
        std::string input;
        int status;
        const char* start;
    } cases[] = {
        {"-", scene, 0,
         "Scene standard input: 5 objects, 1 selected, window 800 x 600 view units\n"},
        {"/dev/stdin", scene, 0,
         "Scene /dev/stdin: 5 objects, 1 selected, window 800 x 600 view units\n"},
        {"-", ScratchPath("empty.json"), 2, "simhost: standard input: the file is empty\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run =
            RunProgram("/bin/sh",
                       {"-c", std::string("exec \"$0\" run ") + c.name + " < \"$1\"",
                        SIMHOST_PROGRAM, c.input},
                       "stdin-scene");
        EXPECT_EQ(run.output.substr(0, std::string(c.start).size()), c.start) << run.output;
        EXPECT_EQ(run.status(), c.status) << run.output;
    }
#endif
}

} // namespace
} // namespace cli_testing
