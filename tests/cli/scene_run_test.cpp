// Scene files as `simhost run` takes them: the deepest nesting allowed read and run whole, and
// files it refuses before anything runs, with its exit status and the place in the file. The
// reader itself is tested in-process in tests/simhost/scene/.
#include <gtest/gtest.h>

#include <string>

#include "cli_support.h"
#include "simhost/scene/scene.h"
#include "tests/support/scene_text.h"

namespace cli_testing {
namespace {

using test_scenes::Nested;

TEST(SceneFile, ANestingAsDeepAsAllowedIsReadAndRunWhole) {
    const std::string path = ScratchPath("deepest-scene.json");
    // The outermost group is selected, so that the module measures down the whole chain.
    std::string art = Nested(simhost::kMaxSceneDepth - 1);
    art.replace(art.find(R"({"kind": "group", )"), 18, R"({"kind": "group", "targeted": true, )");
    WriteWholeFile(path, art);

    const ProgramRun run = RunSimhost({"run", path, "--picture", path + ".svg"}, "deepest-scene");

    EXPECT_EQ(run.status(), 0) << run.output;
    EXPECT_NE(run.output.find(": 100000 objects, 1 selected"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("View after: centre (0.5, 0.5)"), std::string::npos) << run.output;
}

#ifndef _WIN32
TEST(SceneFile, AnEndlessDeviceIsReadNoFurtherThanTheLimit) {
    const ProgramRun run = RunSimhost({"run", "/dev/zero"}, "endless-scene", 60);

    EXPECT_EQ(run.status(), 2) << run.output;
    EXPECT_NE(run.output.find("/dev/zero: at the top: not text: a zero byte at byte 0"),
              std::string::npos)
        << run.output;
}
#endif

TEST(SceneFile, ANumberBeyondADoubleStopsTheProgramWithItsPlace) {
    const std::string path = ScratchPath("huge-number-scene.json");
    WriteWholeFile(path, R"({"document": {"art": []}, "view": {"center": [1e400, 0]}})");

    const ProgramRun run = RunSimhost({"run", path}, "huge-number-scene");

    EXPECT_EQ(run.status(), 2) << run.output;
    EXPECT_NE(run.output.find(path + ": at /view/center/0: expected a number within the range"),
              std::string::npos)
        << run.output;
}

} // namespace
} // namespace cli_testing
