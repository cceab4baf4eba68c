// Replaying a sequence file, where no module need load: a file that records none, with none
// given and none of the build's own, is refused before anything runs.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "simhost/sequences/sequence_replay.h"
#include "tests/support/scratch_files.h"

namespace simhost_self {
namespace {

TEST(SequenceReplay, OfAFileThatRecordsNoModuleNeedsOne) {
    const std::string file = test_files::ProcessScratchPath("no-module.sequence.json");
    test_files::WriteWholeFile(file, R"({"format": "simhost-sequence", "version": 1,
        "document": {"seed": 5, "index": 0, "name": "nothing selected"},
        "steps": ["startup", "shutdown"], "faults": []})");
    std::ostringstream out;
    std::ostringstream err;

    EXPECT_EQ(simhost::ReplaySequence({"", ""}, file, out, err), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "simhost: " + file +
                             ": a file of version 1 records no module, and this build has none "
                             "of its own: name one with --module\n");
}

} // namespace
} // namespace simhost_self
