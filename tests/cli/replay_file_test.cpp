// The replay files of sequence/random: written into the folder --replay-dir names, each records
// the module it failed on (its full path and the SHA-256 of its bytes), and `simhost session
// --replay` runs that module again, refuses it once rebuilt, runs another only when --module
// names it, reads the older files that record none, and stops at a step the module gives no
// means to send.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cli_support.h"
#include "simhost/platform/file_fingerprint.h"
#include "simhost/text/shell_text.h"
#include "validator_output.h"

namespace cli_testing {
namespace {

using test_files::ProcessScratchPath;
using test_files::ScratchFolder;

std::string Sha256Of(const std::string& path) {
    std::string problem;
    return simhost::FileSha256(path, problem).value_or("unreadable: " + problem);
}

// A path as the program names it: full, each separator in the system's own form.
std::string FullPath(const std::string& path) {
    return std::filesystem::absolute(path).lexically_normal().string();
}

// The files in the folder, by name.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// A replay file of the given version (2 records the module) on the first document of seed 5.
std::string ReplayText(int version, const std::string& steps, const std::string& module = "",
                       const std::string& sha256 = "") {
    const std::string recorded = version == 1 ? ""
                                              : R"("module": {"file": )" +
                                                    simhost::JsonText(simhost::Json(module)) +
                                                    R"(, "sha256": ")" + sha256 + R"("},)";
    return R"({"format": "simhost-sequence", "version": )" + std::to_string(version) + "," +
           recorded + R"("document": {"seed": 5, "index": 0, "name": "nothing selected"},
        "steps": )" +
           steps + R"(, "faults": []})";
}

// validate writes the shrunk sequence into the folder given, names it there in the replay
// command, and records the module; the command, run as printed, replays it on that module.
TEST(ReplayFile, IsWrittenIntoTheFolderGivenAndRecordsTheModule) {
    const ScratchFolder replays(ProcessScratchPath("replays-written"));

    const ProgramRun run =
        RunSimhost({"validate", "--module", BROKEN_LEAKS_WHEN_EMPTY_FILE, "--seed", "5", "--only",
                    "^sequence/random$", "--replay-dir", replays.path()},
                   "replay-written");

    EXPECT_EQ(run.status(), 1) << run.output;
    const std::vector<std::string> files = FilesIn(replays.path());
    ASSERT_EQ(files.size(), 1u) << run.output;
    EXPECT_EQ(files[0].rfind("simhost-sequence-5-", 0), 0u) << files[0];
    const std::string file = (std::filesystem::path(FullPath(replays.path())) / files[0]).string();
    const std::string replayLine = "          written to " + file +
                                   "; replay: simhost session --replay " +
                                   simhost::ShellQuoted(file) + "\n";
    EXPECT_NE(run.output.find(replayLine), std::string::npos) << replayLine << run.output;
    const simhost::Json written = ParseJson(ReadWholeFile(file));
    ASSERT_TRUE(written.is_object()) << file;
    EXPECT_EQ(written["version"], 2);
    EXPECT_EQ(written["module"]["file"], FullPath(BROKEN_LEAKS_WHEN_EMPTY_FILE));
    EXPECT_EQ(written["module"]["sha256"], Sha256Of(BROKEN_LEAKS_WHEN_EMPTY_FILE));

    const ProgramRun replayed = RunSimhost({"session", "--replay", file}, "replay-as-printed");

    EXPECT_EQ(replayed.status(), 1) << replayed.output;
    EXPECT_EQ(PartsOutOfOrder(replayed.output,
                              {"Module " + FullPath(BROKEN_LEAKS_WHEN_EMPTY_FILE) + " (sha256 " +
                                   Sha256Of(BROKEN_LEAKS_WHEN_EMPTY_FILE) + "), as recorded\n",
                               "Judged: rules broken\n"}),
              "")
        << replayed.output;
}

struct RecordedCase {
    const char* label;
    bool rebuilt;     // the recorded file holds the Snugview module's bytes by the replay
    bool removed;     // the recorded file is gone by the replay
    bool moduleGiven; // --module names the recorded path
    int status;
    const char* says; // {file}, {module}, {recorded} and {now} (fingerprints) expanded
    bool whole;       // says is the whole output, not a line of it
};

const RecordedCase kRecordedCases[] = {
    {"SameBytes", false, false, false, 1, "Module {module} (sha256 {recorded}), as recorded\n",
     false},
    {"Rebuilt", true, false, false, 2,
     "simhost: {file}: recorded with {module} (sha256 {recorded}), but that file now holds other "
     "bytes (sha256 {now}); --module {module} runs it all the same\n",
     true},
    {"RebuiltButGiven", true, false, true, 0,
     "Module {module} (sha256 {now}): another module than the one recorded, {module} (sha256 "
     "{recorded}); running it as --module asks\n",
     false},
    {"SameBytesGiven", false, false, true, 1, "Module {module}, the bytes recorded\n", false},
    {"Removed", false, true, false, 2,
     "simhost: {file}: the module it records, {module}, cannot open the file: No such file or "
     "directory (--module runs another)\n",
     true},
};

void PrintTo(const RecordedCase& c, std::ostream* out) {
    *out << c.label;
}

class RecordedModule : public ::testing::TestWithParam<RecordedCase> {};

// The module is a copy of the one that leaks when nothing is selected, which the sequence
// breaks a rule with; "rebuilt" puts the Snugview module's bytes at its path, which keeps them.
TEST_P(RecordedModule, RunsOnlyTheBytesRecordedUnlessToldOtherwise) {
    const RecordedCase& c = GetParam();
    const ScratchFolder folder(ProcessScratchPath(std::string("recorded-") + c.label));
    const std::string module = FullPath(folder.path() + "/module.so");
    std::filesystem::copy_file(BROKEN_LEAKS_WHEN_EMPTY_FILE, module);
    const std::string recorded = Sha256Of(module);
    const std::string file = folder.path() + "/replay.json";
    WriteWholeFile(file, ReplayText(2, R"(["startup", "choose 1", "shutdown"])", module, recorded));
    // Removed first: MinGW's copy over an existing file fails under Wine.
    if (c.rebuilt) {
        std::filesystem::remove(module);
        std::filesystem::copy_file(SNUGVIEW_MODULE_FILE, module);
    }
    if (c.removed)
        std::filesystem::remove(module);
    std::vector<std::string> arguments = {"session", "--replay", file};
    if (c.moduleGiven)
        arguments.insert(arguments.end(), {"--module", module});

    const ProgramRun run = RunSimhost(arguments, std::string("recorded-") + c.label);

    std::string says = c.says;
    for (const auto& [name, value] :
         {std::pair<std::string, std::string>{"{file}", file},
          {"{module}", module},
          {"{recorded}", recorded},
          {"{now}", c.rebuilt ? Sha256Of(SNUGVIEW_MODULE_FILE) : recorded}}) {
        for (size_t at = says.find(name); at != std::string::npos; at = says.find(name, at))
            says.replace(at, name.size(), value);
    }
    EXPECT_EQ(run.status(), c.status) << run.output;
    if (c.whole)
        EXPECT_EQ(run.output, says);
    else
        EXPECT_NE(run.output.find(says), std::string::npos) << says << run.output;
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordedModule, ::testing::ValuesIn(kRecordedCases),
                         [](const ::testing::TestParamInfo<RecordedCase>& info) {
                             return std::string(info.param.label);
                         });

// A file written before the module was recorded runs on the module given, and says so.
TEST(ReplayFile, OfVersionOneRunsTheModuleGivenAndSaysItRecordsNone) {
    const ScratchFolder folder(ProcessScratchPath("replay-version-1"));
    const std::string file = folder.path() + "/replay.json";
    WriteWholeFile(file, ReplayText(1, R"(["startup", "choose 1", "shutdown"])"));

    const ProgramRun run = RunSimhost(
        {"session", "--module", SNUGVIEW_MODULE_FILE, "--replay", file}, "replay-version-1");

    EXPECT_EQ(run.status(), 0) << run.output;
    EXPECT_EQ(
        PartsOutOfOrder(run.output, {"Sequence " + file +
                                         ": 3 steps on document 'nothing selected' "
                                         "(seed 5)\n",
                                     std::string("Module ") + SNUGVIEW_MODULE_FILE +
                                         ": the file is of version 1, which records no module\n",
                                     "Judged: every rule kept\n"}),
        "")
        << run.output;
}

// A step the module gives no means to send is an error that names it, never a step passed
// over: the Snugview module adds two items that can be chosen.
TEST(ReplayFile, StopsAtAStepTheModuleCannotBeSent) {
    const ScratchFolder folder(ProcessScratchPath("replay-unsent"));
    const std::string file = folder.path() + "/replay.json";
    WriteWholeFile(file, ReplayText(1, R"(["startup", "choose 2", "choose 9", "shutdown"])"));

    const ProgramRun run = RunSimhost(
        {"session", "--module", SNUGVIEW_MODULE_FILE, "--replay", file}, "replay-unsent");

    EXPECT_EQ(run.status(), 2) << run.output;
    EXPECT_EQ(LastLine(run.output), "simhost: " + file +
                                        ": step 3 (choose 9): the session added 2 items that "
                                        "can be chosen; the replay stops here, unjudged")
        << run.output;
    EXPECT_EQ(run.output.find("Judged"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Shutdown"), std::string::npos) << run.output;
}

// A start-up that fails ends the run, as the host gives up on such a module: nothing after it is
// sent. The Snugview module fails its start-up when no suite can be had.
TEST(ReplayFile, EndsAtAFailedStartUpAndSaysWhichFaultsFired) {
    const ScratchFolder folder(ProcessScratchPath("replay-failed-start"));
    const std::string file = folder.path() + "/replay.json";
    WriteWholeFile(file, R"({"format": "simhost-sequence", "version": 1,
        "document": {"seed": 5, "index": 0, "name": "nothing selected"},
        "steps": ["startup", "choose 1", "shutdown"],
        "faults": [{"operation": "SuiteAcquire", "call": 1, "persistent": true,
                    "outputs": "not-written"}]})");

    const ProgramRun run = RunSimhost(
        {"session", "--module", SNUGVIEW_MODULE_FILE, "--replay", file}, "replay-failed-start");

    EXPECT_EQ(run.status(), 0) << run.output;
    EXPECT_EQ(PartsOutOfOrder(run.output,
                              {"Fault planned: SuiteAcquire call 1 on, outputs not written\n",
                               "Messages:\n  Startup -> 0x7368214B 'sh!K'\nCalls per operation:\n",
                               "Faults fired: 2\n  #1 SuiteAcquire -> 0x7368214B 'sh!K'\n  #2 "
                               "SuiteAcquire -> 0x7368214B 'sh!K'\n",
                               "Judged: every rule kept\n"}),
              "")
        << run.output;
}

// Each step is sent as the messages it names, and `choose N` chooses the session's N-th item
// that opens no submenu: the Snugview module's are "Snugview.." and "Snugview".
TEST(ReplayFile, SendsEachStepAsTheMessagesItNames) {
    const ScratchFolder folder(ProcessScratchPath("replay-every-step"));
    const std::string file = folder.path() + "/replay.json";
    WriteWholeFile(file, ReplayText(1, R"(["startup", "notify", "update", "about", "unload",
        "reload", "choose 2", "quit-notify", "shutdown"])"));

    const ProgramRun run = RunSimhost(
        {"session", "--module", SNUGVIEW_MODULE_FILE, "--replay", file}, "replay-every-step");

    EXPECT_EQ(run.status(), 0) << run.output;
    EXPECT_NE(run.output.find("Messages:\n"
                              "  Startup -> 0\n"
                              "  Notify 'AI Application Started Notifier' -> 0\n"
                              "  Update 'Snugview..' -> 0\n"
                              "  Update 'Snugview' -> 0\n"
                              "  SP Interface/About -> 0\n"
                              "  Unload -> 0\n"
                              "  Reload -> 0\n"
                              "  Go 'Snugview' -> 0\n"
                              "  Notify 'AI Application Shutdown Notifier' -> 0\n"
                              "  Shutdown -> 0\n"
                              "Calls per operation:\n"),
              std::string::npos)
        << run.output;
}

// A module that cannot be loaded is a bad request, said in the loader's one line; nothing runs.
TEST(ReplayFile, OnAModuleThatCannotBeLoadedRunsNothing) {
    const ScratchFolder folder(ProcessScratchPath("replay-unloadable"));
    const std::string file = folder.path() + "/replay.json";
    WriteWholeFile(file, ReplayText(1, R"(["startup", "shutdown"])"));

    const ProgramRun run =
        RunSimhost({"session", "--module", file, "--replay", file}, "replay-unloadable");

    EXPECT_EQ(run.status(), 2) << run.output;
    EXPECT_EQ(run.output.rfind("simhost: cannot load " + file, 0), 0u) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

} // namespace
} // namespace cli_testing
