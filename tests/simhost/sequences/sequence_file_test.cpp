// The replay file of a random sequence, in-process: a plan written and read back is the same
// plan, its faults (one at the very first host call among them) and its module included; a file the
// host could not run as written is refused with the place and the rule it breaks.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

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

} // namespace
} // namespace simhost_self
