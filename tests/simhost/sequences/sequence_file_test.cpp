// The replay file of a random sequence, in-process: a plan written and read back is the same
// plan, its faults (one at the very first host call among them) and its module included; a file the
// host could not run as written is refused with the place and the rule it breaks.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "simhost/sequences/sequence_file.h"
#include "tests/support/scratch_files.h"

namespace simhost_self {
namespace {

using simhost::SequenceFault;
using simhost::SequencePlan;
using simhost::SequenceStep;
using Kind = simhost::SequenceStep::Kind;
using test_files::ProcessScratchPath;
using test_files::WriteWholeFile;

TEST(SequenceFile, WrittenAndReadBackIsTheSamePlan) {
    SequencePlan plan;
    plan.documentSeed = 5;
    plan.document = 1;
    plan.steps = {{Kind::Startup},  {Kind::Notify},  {Kind::Update},  {Kind::Choose, 2},
                  {Kind::About},    {Kind::Unload},  {Kind::Reload},  {Kind::QuitNotify},
                  {Kind::Shutdown}, {Kind::Startup}, {Kind::Shutdown}};
    // The first host call of all is a fault like any other, not "no fault".
    plan.faults = {{"ArtGetBounds", 1, true, simhost::Outputs::Written},
                   {"ViewSetZoom", 3, false, simhost::Outputs::NotWritten}};
    const simhost::RecordedModule module{"/modules/the module.so", std::string(64, 'a')};
    const std::string path = ProcessScratchPath("round-trip.sequence.json");
    ASSERT_EQ(simhost::WriteSequenceFile(path, plan, module), "");

    const simhost::SequenceFileRead read = simhost::ReadSequenceFile(path);

    ASSERT_EQ(read.error, "");
    ASSERT_TRUE(read.plan);
    EXPECT_EQ(read.plan->documentSeed, plan.documentSeed);
    EXPECT_EQ(read.plan->document, plan.document);
    EXPECT_EQ(read.plan->steps, plan.steps);
    EXPECT_EQ(read.plan->faults, plan.faults);
    EXPECT_EQ(read.module, module);
}

struct RefusedFile {
    const char* name;
    const char* steps;  // the file's "steps"
    const char* faults; // the file's "faults"
    const char* error;  // what follows "FILE: "

    friend void PrintTo(const RefusedFile& c, std::ostream* out) { *out << c.name; }
};

const RefusedFile kRefused[] = {
    {"NothingBeforeStartup", R"(["notify", "startup", "shutdown"])", "[]",
     "at /steps: the host would not send this order: step 1 (notify): the module is not "
     "running"},
    {"OnlyReloadAfterUnload", R"(["startup", "unload", "shutdown"])", "[]",
     "at /steps: the host would not send this order: step 3 (shutdown): after unload only reload "
     "may come"},
    {"NoSecondStartupWhileRunning", R"(["startup", "startup", "shutdown"])", "[]",
     "at /steps: the host would not send this order: step 2 (startup): the module is already "
     "running"},
    {"LeftRunning", R"(["startup", "notify"])", "[]",
     "at /steps: the host would not send this order: the sequence ends before the module is "
     "shut down"},
    {"ChooseItemZero", R"(["startup", "choose 0", "shutdown"])", "[]",
     "at /steps/1: expected startup, notify, update, choose N (from 1), about, unload, reload, "
     "quit-notify or shutdown, found \"choose 0\""},
    {"FaultAtCallZero", R"(["startup", "shutdown"])",
     R"([{"operation": "ArtGetBounds", "call": 0, "persistent": false, "outputs": "written"}])",
     "at /faults/0/call: expected a call number from 1, found 0"},
    {"FaultOutputsNeitherWay", R"(["startup", "shutdown"])",
     R"([{"operation": "ArtGetBounds", "call": 1, "persistent": false, "outputs": "some"}])",
     "at /faults/0/outputs: expected \"written\" or \"not-written\", found \"some\""},
    {"FaultPersistentNotABoolean", R"(["startup", "shutdown"])",
     R"([{"operation": "ArtGetBounds", "call": 1, "persistent": 1, "outputs": "written"}])",
     "at /faults/0/persistent: expected true or false"},
};

class SequenceFileRefused : public ::testing::TestWithParam<RefusedFile> {};

TEST_P(SequenceFileRefused, NamesThePlaceAndTheRule) {
    const RefusedFile& c = GetParam();
    const std::string path = ProcessScratchPath(std::string(c.name) + ".sequence.json");
    WriteWholeFile(path, std::string(R"({"format": "simhost-sequence", "version": 1,
        "document": {"seed": 5, "index": 0, "name": "nothing selected"}, "steps": )") +
                             c.steps + ", \"faults\": " + c.faults + "}");

    const simhost::SequenceFileRead read = simhost::ReadSequenceFile(path);

    EXPECT_FALSE(read.plan);
    EXPECT_EQ(read.error, path + ": " + c.error);
}

INSTANTIATE_TEST_SUITE_P(Files, SequenceFileRefused, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<RefusedFile>& info) {
                             return std::string(info.param.name);
                         });

// The rest of the file's form: each field where the reader looks for it, of the kind it needs.
struct RefusedForm {
    const char* name;
    const char* text;  // the whole file
    const char* error; // what follows "FILE: "

    friend void PrintTo(const RefusedForm& c, std::ostream* out) { *out << c.name; }
};

#define SEQUENCE_DOCUMENT R"("document": {"seed": 5, "index": 0, "name": "nothing selected"})"
#define SEQUENCE_STEPS_AND_FAULTS R"("steps": ["startup", "shutdown"], "faults": [])"
#define SEQUENCE_MODULE_WITH(sha256) R"("module": {"file": "/m.so", "sha256": ")" sha256 R"("})"
#define SEQUENCE_SHA256 "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"

const RefusedForm kRefusedForms[] = {
    {"AnotherFormat",
     R"({"format": "other", "version": 1, )" SEQUENCE_DOCUMENT ", " SEQUENCE_STEPS_AND_FAULTS "}",
     R"(expected "format": "simhost-sequence" and "version": 2 (or 1), found "other" and 1)"},
    {"VersionThree",
     R"({"format": "simhost-sequence", "version": 3, )" SEQUENCE_DOCUMENT
     ", " SEQUENCE_STEPS_AND_FAULTS "}",
     R"(expected "format": "simhost-sequence" and "version": 2 (or 1), found "simhost-sequence" and 3)"},
    {"NoVersion", R"({"format": "simhost-sequence"})", R"(expected the field "version")"},
    {"NotAnObject", R"(["simhost-sequence", 2])", "expected an object"},
    {"VersionTwoWithoutModule",
     R"({"format": "simhost-sequence", "version": 2, )" SEQUENCE_DOCUMENT
     ", " SEQUENCE_STEPS_AND_FAULTS "}",
     R"(expected the field "module")"},
    {"ModuleWithoutPath",
     R"({"format": "simhost-sequence", "version": 2, "module": {"file": "", "sha256": ")" SEQUENCE_SHA256
     R"("}, )" SEQUENCE_DOCUMENT ", " SEQUENCE_STEPS_AND_FAULTS "}",
     R"(at /module/file: expected the module's path, found "")"},
    {"Sha256InCapitals",
     R"({"format": "simhost-sequence", "version": 2, )" SEQUENCE_MODULE_WITH(
         "0123456789ABCDEF0123456789abcdef0123456789abcdef0123456789abcdef") ", " SEQUENCE_DOCUMENT
                                                                             ","
                                                                             " " SEQUENCE_STEPS_AND_FAULTS
                                                                             "}",
     R"(at /module/sha256: expected 64 lowercase hex digits, found "0123456789ABCDEF0123456789abcdef0123456789abcdef0123456789abcdef")"},
    {"Sha256OneDigitShort",
     R"({"format": "simhost-sequence", "version": 2, )" SEQUENCE_MODULE_WITH(
         "123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef") ", " SEQUENCE_DOCUMENT
                                                                            ","
                                                                            " " SEQUENCE_STEPS_AND_FAULTS
                                                                            "}",
     R"(at /module/sha256: expected 64 lowercase hex digits, found "123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef")"},
    {"DocumentNotAnObject",
     R"({"format": "simhost-sequence", "version": 1, "document": 5, )" SEQUENCE_STEPS_AND_FAULTS
     "}",
     "at /document: expected an object"},
    {"SeedBelowZero",
     R"({"format": "simhost-sequence", "version": 1,
         "document": {"seed": -1, "index": 0, "name": "nothing selected"}, )" SEQUENCE_STEPS_AND_FAULTS
     "}",
     "at /document/seed: expected a whole number from 0, found -1"},
    {"NameNotText",
     R"({"format": "simhost-sequence", "version": 1,
         "document": {"seed": 5, "index": 0, "name": 0}, )" SEQUENCE_STEPS_AND_FAULTS "}",
     "at /document/name: expected a string, found 0"},
    {"NoDocumentOfThatIndex",
     R"({"format": "simhost-sequence", "version": 1,
         "document": {"seed": 5, "index": 999, "name": "nothing selected"}, )" SEQUENCE_STEPS_AND_FAULTS
     "}",
     "at /document/index: no document of that index"},
    {"AnotherDocumentsName",
     R"({"format": "simhost-sequence", "version": 1,
         "document": {"seed": 5, "index": 0, "name": "a plain group"}, )" SEQUENCE_STEPS_AND_FAULTS
     "}",
     R"(at /document/name: expected "nothing selected", the document of seed 5 and index 0, found "a plain group")"},
    {"StepsNotAList",
     R"({"format": "simhost-sequence", "version": 1, )" SEQUENCE_DOCUMENT
     R"(, "steps": "startup", "faults": []})",
     "at /steps: expected a list of steps"},
    {"FaultsNotAList",
     R"({"format": "simhost-sequence", "version": 1, )" SEQUENCE_DOCUMENT
     R"(, "steps": ["startup", "shutdown"], "faults": {}})",
     "at /faults: expected a list of faults"},
    {"FaultWithoutOperation",
     R"({"format": "simhost-sequence", "version": 1, )" SEQUENCE_DOCUMENT
     R"(, "steps": ["startup", "shutdown"],
         "faults": [{"call": 1, "persistent": false, "outputs": "written"}]})",
     R"(at /faults/0: expected the field "operation")"},
    {"FaultCallAsText",
     R"({"format": "simhost-sequence", "version": 1, )" SEQUENCE_DOCUMENT
     R"(, "steps": ["startup", "shutdown"],
         "faults": [{"operation": "ArtGetBounds", "call": "1", "persistent": false,
                     "outputs": "written"}]})",
     R"(at /faults/0/call: expected a whole number from 0, found "1")"},
};

class SequenceFileForm : public ::testing::TestWithParam<RefusedForm> {};

TEST_P(SequenceFileForm, IsRefusedSayingWhere) {
    const RefusedForm& c = GetParam();
    const std::string path = ProcessScratchPath(std::string(c.name) + ".form.sequence.json");
    WriteWholeFile(path, c.text);

    const simhost::SequenceFileRead read = simhost::ReadSequenceFile(path);

    EXPECT_FALSE(read.plan);
    EXPECT_FALSE(read.module);
    EXPECT_EQ(read.error, path + ": " + c.error);
}

INSTANTIATE_TEST_SUITE_P(Files, SequenceFileForm, ::testing::ValuesIn(kRefusedForms),
                         [](const ::testing::TestParamInfo<RefusedForm>& info) {
                             return std::string(info.param.name);
                         });

// A file of version 1 was written before the module was recorded: its plan is read, and no
// module with it.
TEST(SequenceFile, OfVersionOneRecordsNoModule) {
    const std::string path = ProcessScratchPath("version-1.sequence.json");
    WriteWholeFile(path, R"({"format": "simhost-sequence", "version": 1, )" SEQUENCE_DOCUMENT
                         ", " SEQUENCE_STEPS_AND_FAULTS "}");

    const simhost::SequenceFileRead read = simhost::ReadSequenceFile(path);

    EXPECT_EQ(read.error, "");
    ASSERT_TRUE(read.plan);
    EXPECT_EQ(read.plan->steps, (std::vector<SequenceStep>{{Kind::Startup}, {Kind::Shutdown}}));
    EXPECT_FALSE(read.module);
}

// A replay file is a few hundred bytes: one of a whole mebibyte is still read, one byte more is
// refused before it is parsed.
TEST(SequenceFile, OverOneMebibyteIsRefusedUnread) {
    const std::string text = R"({"format": "simhost-sequence", "version": 1, )" SEQUENCE_DOCUMENT
                             ", " SEQUENCE_STEPS_AND_FAULTS "}";
    const size_t mebibyte = size_t{1024} * 1024;
    const std::string largest = ProcessScratchPath("largest.sequence.json");
    WriteWholeFile(largest, text + std::string(mebibyte - text.size(), ' '));
    const std::string over = ProcessScratchPath("over.sequence.json");
    WriteWholeFile(over, text + std::string(mebibyte - text.size() + 1, ' '));

    EXPECT_EQ(simhost::ReadSequenceFile(largest).error, "");
    EXPECT_EQ(simhost::ReadSequenceFile(over).error, over + ": not a sequence file (over 1 MiB)");
}

TEST(SequenceFile, ThatCannotBeOpenedOrWrittenSaysSo) {
    const std::string missing = ProcessScratchPath("no-such-folder/replay.json");

    EXPECT_EQ(simhost::ReadSequenceFile(missing).error,
              missing + ": cannot open the file: No such file or directory");
    EXPECT_EQ(simhost::WriteSequenceFile(missing, SequencePlan{}, {"/m.so", SEQUENCE_SHA256}),
              "cannot write " + missing);
}

// The module is recorded by the path a replay in any folder finds it by, and by its bytes.
TEST(SequenceFile, RecordsTheModuleByItsFullPathAndItsBytes) {
    const std::string folder = ProcessScratchPath("recorded-module");
    std::filesystem::create_directories(folder + "/sub");
    WriteWholeFile(folder + "/module.so", "abc");
    std::string problem;

    const std::optional<simhost::RecordedModule> module =
        simhost::RecordModule(folder + "/sub/.././module.so", problem);
    const std::optional<simhost::RecordedModule> relative =
        simhost::RecordModule(std::filesystem::relative(folder + "/module.so").string(), problem);

    ASSERT_TRUE(module) << problem;
    EXPECT_EQ(module->file,
              std::filesystem::path(folder + "/module.so").lexically_normal().string());
    EXPECT_EQ(module->sha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    ASSERT_TRUE(relative) << problem;
    EXPECT_EQ(relative->file, module->file);
}

} // namespace
} // namespace simhost_self
