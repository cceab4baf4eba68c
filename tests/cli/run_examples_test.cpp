// `simhost run` on every bundled example and on a scene far from the origin: the session is
// clean, the view after the command is the fit worked out by hand from the scene, printed with
// every digit, and the picture is written.
//
// The fit: the selection's view rectangle (a clipping group counts with its clipping path only)
// is centred and scaled to the window less 10 view units on each side, so with the view
// rectangle w x h at the scene's zoom z the new zoom is z * min((W - 20) / w, (H - 20) / h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli_support.h"

namespace cli_testing {
namespace {

struct ExampleCase {
    const char* file;
    double centreH;
    double centreV;
    double zoom;
    const char* centreShown; // "(h, v)" as printed after the fit, every digit
    const char* sceneText;   // written to the scratch folder as file; null: a bundled example
};

void PrintTo(const ExampleCase& c, std::ostream* out) {
    *out << c.file;
}

const ExampleCase kExamples[] = {
    // Mask 100..400 x 100..300 at zoom 0.5: 150 x 100 view units in an 800 x 600 window; the
    // hidden photo (10000 units wide) must not count.
    {"clipped-artwork.json", 250, 200, 0.5 * std::min(780.0 / 150, 580.0 / 100), "(250, 200)",
     nullptr},
    // Selected objects spanning x -6000..6100, y -4000..4600 at zoom 0.05: 605 x 430 view units.
    {"scattered-objects.json", 50, 300, 0.05 * std::min(780.0 / 605, 580.0 / 430), "(50, 300)",
     nullptr},
    // Page, body and figure walked down to the crop frame: x 0..1000, y 300..1000 at zoom 0.25
    // in a 1000 x 700 window: 250 x 175 view units; the hidden photo must not count.
    {"nested-groups.json", 500, 650, 0.25 * std::min(980.0 / 250, 680.0 / 175), "(500, 650)",
     nullptr},
    // A square of 101 units just past 2^25, beside the view at zoom 1: the centre lies half a
    // unit off a whole number, a digit that six significant digits (3.35545e+07) would lose.
    {"far-from-the-origin.json", 33554482.5, 33554482.5, 580.0 / 101, "(33554482.5, 33554482.5)",
     R"({
      "document": {"art": [{"kind": "path", "name": "far", "targeted": true,
        "bounds": {"left": 33554432, "top": 33554533, "right": 33554533, "bottom": 33554432}}]},
      "view": {"window": [800, 600], "center": [33554000, 33554000], "zoom": 1}})"},
};

class RunExample : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(RunExample, FitsTheViewToTheSelectionAndDrawsThePicture) {
    const ExampleCase& c = GetParam();
    const std::string picture = ScratchPath(std::string(c.file) + ".svg");
    std::remove(picture.c_str());

    std::string scene = std::string(CLI_EXAMPLES_DIR) + "/" + c.file;
    if (c.sceneText != nullptr) {
        scene = ScratchPath(c.file);
        WriteWholeFile(scene, c.sceneText);
    }

    const ProgramRun run = RunSimhost({"run", scene, "--picture", picture}, c.file);

    ASSERT_EQ(run.outcome.end, simhost::ChildOutcome::End::Exited) << run.outcome.reason;
    EXPECT_EQ(run.status(), 0) << run.output;
    EXPECT_NE(run.output.find("View > Snugview  (enabled)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Violations: none"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("What the module took from the host, given back by the end: all"),
              std::string::npos)
        << run.output;

    const size_t after = run.output.find("View after: ");
    ASSERT_NE(after, std::string::npos) << run.output;
    double h = 0, v = 0, zoom = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + after, "View after: centre (%lf, %lf), zoom %lf", &h,
                          &v, &zoom),
              3)
        << run.output.substr(after, 120);
    // The view rectangle is whole view units, so the centre may sit half a unit off.
    EXPECT_NEAR(h, c.centreH, 0.5 / zoom);
    EXPECT_NEAR(v, c.centreV, 0.5 / zoom);
    EXPECT_NEAR(zoom, c.zoom, c.zoom * 1e-5);
    EXPECT_EQ(run.output.find(std::string("View after: centre ") + c.centreShown + ", zoom "),
              after)
        << run.output.substr(after, 120);

    const std::string svg = ReadWholeFile(picture);
    EXPECT_EQ(svg.rfind("<svg", 0), 0u) << "no picture written";
    EXPECT_NE(svg.find("class=\"view-before\""), std::string::npos);
    EXPECT_NE(svg.find("class=\"view-after\""), std::string::npos);
    EXPECT_NE(svg.find("class=\"selected\""), std::string::npos);
    EXPECT_NE(svg.find("</svg>\n", svg.size() - 8), std::string::npos) << "picture cut short";
}

INSTANTIATE_TEST_SUITE_P(Examples, RunExample, ::testing::ValuesIn(kExamples),
                         [](const ::testing::TestParamInfo<ExampleCase>& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(RunCommand, ShowsTheAboutBoxAndThePageWhenChosen) {
    const ProgramRun run = RunSimhost(
        {"run", std::string(CLI_EXAMPLES_DIR) + "/clipped-artwork.json", "--choose", "Snugview.."},
        "about");

    EXPECT_EQ(run.status(), 0) << run.output;
    EXPECT_NE(run.output.find("Messages shown:\n  \"Snugview"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Pages opened:\n  \"https://"), std::string::npos) << run.output;
    // The about box leaves the view as it was.
    EXPECT_NE(run.output.find("View after: centre (0, 0), zoom 0.5,"), std::string::npos)
        << run.output;
}

TEST(RunCommand, LogShowsEveryHostCallUnderItsMessage) {
    const ProgramRun run = RunSimhost(
        {"run", std::string(CLI_EXAMPLES_DIR) + "/clipped-artwork.json", "--log"}, "log");

    EXPECT_EQ(run.status(), 0) << run.output;
    // Each call stands under the answer of the message that made it, before the next message.
    EXPECT_EQ(PartsOutOfOrder(run.output, {"Start-up: 0 (ok)\n  #1 ", "\nNotify ",
                                           "Chose \"Snugview\": 0 (ok)\n  #", "ViewSetCenter(",
                                           "ViewSetZoom(", "\nUpdate 'Snugview..': 0 (ok)\n  #",
                                           "\nShut-down: 0 (ok)\n  #", "\nMessages shown: "}),
              "")
        << run.output;
    const size_t chose = run.output.find("Chose \"Snugview\"");
    EXPECT_EQ(run.output.find("ViewSetZoom("), run.output.find("ViewSetZoom(", chose))
        << "a call of the fit before the message that made it:\n"
        << run.output;
}

// The list the fit asks for is named as the report and simhost diff name it, where it is made
// and where it is given back, never by its address.
TEST(RunCommand, LogNamesArtListsAsTheReportDoes) {
    const std::string scene = ScratchPath("one-path-scene.json");
    WriteWholeFile(scene, R"({"document": {"art": [
        {"kind": "path", "name": "chosen", "targeted": true,
         "bounds": {"left": 0, "top": 10, "right": 10, "bottom": 0}}]}})");

    const ProgramRun run = RunSimhost({"run", scene, "--log"}, "log-art-lists");

    EXPECT_EQ(run.status(), 0) << run.output;
    std::vector<std::string> listCalls; // each line without its "  #N "
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("MatchingFind") != std::string::npos ||
            line.find("MemoryRelease") != std::string::npos)
            listCalls.push_back(line.substr(line.find(' ', 3) + 1));
    }
    const std::vector<std::string> expected = {
        "AI Matching Art Suite: MatchingFindArt([{type -1, mask 0x20, value 0x20}] -> art list 1: "
        "1 [chosen]) -> 0",
        "AI MdMemory Suite: MemoryReleaseHandle(art list 1) -> 0",
    };
    EXPECT_EQ(listCalls, expected) << run.output;
}

TEST(Picture, ARunWhoseZoomIsHeldAtTheLimitSaysSo) {
    const std::string scene = ScratchPath("far-apart-scene.json");
    WriteWholeFile(scene, R"({"document": {"art": [
        {"kind": "path", "name": "west", "targeted": true,
         "bounds": {"left": 0, "top": 10, "right": 10, "bottom": 0}},
        {"kind": "path", "name": "east", "targeted": true,
         "bounds": {"left": 10000000, "top": 10, "right": 10000010, "bottom": 0}}]}})");
    const std::string picture = scene + ".svg";

    const ProgramRun run = RunSimhost({"run", scene, "--picture", picture}, "far-apart-scene");

    EXPECT_EQ(run.status(), 0) << run.output;
    EXPECT_NE(run.output.find("Zoom held at the host's limit: the zoom asked for, "),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("is beyond the host's smallest, 0.03125: held there, the selection "
                              "does not fit the window\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(ReadWholeFile(picture).find("class=\"warning\""), std::string::npos);
}

} // namespace
} // namespace cli_testing
