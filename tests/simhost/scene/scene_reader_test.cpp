// Scene files, read in-process: what a good file puts into the host, for a table of broken files
// the place and the expectation the error names, and what a file that cannot be read says. What
// the program answers to a broken or missing file is in the table of tests/cli/usage_test.cpp,
// and what it makes of the deepest nesting and of files it refuses in tests/cli/scene_run_test.cpp.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "simhost/engine/simulated_host.h"
#include "simhost/scene/scene.h"
#include "tests/support/scene_text.h"
#include "tests/support/scratch_files.h"

namespace simhost_self {
namespace {

using test_files::ProcessScratchPath;
using test_files::ScratchPath;
using test_files::WriteWholeFile;
using test_scenes::Nested;
using test_scenes::WithArt;

// Where the error names the fault: exactly this pointer, or, for a place too long to spell
// out (the deepest object of too deep a tree), a pointer that begins with it.
struct Place {
    Place(const char* pointer) : pointer(pointer) {} // exactly
    static Place Beginning(const char* pointer) {
        Place place(pointer);
        place.exact = false;
        return place;
    }

    const char* pointer;
    bool exact = true;
};

// A case's file. The deepest nesting is megabytes of text: it is made when its case runs, not
// each time the program starts (every test of this program is a process of its own under ctest).
class SceneText {
public:
    SceneText(std::string text) : text_(std::move(text)) {}
    SceneText(const char* text) : text_(text) {}
    static SceneText NestedGroups(int depth) {
        SceneText text("");
        text.depth_ = depth;
        return text;
    }

    std::string Make() const { return depth_ > 0 ? Nested(depth_) : text_; }

private:
    std::string text_;
    int depth_ = 0; // groups around one path, when more than none
};

struct BrokenScene {
    const char* label;
    SceneText text;
    Place place;
    const char* expected; // a part of the message
};

void PrintTo(const BrokenScene& c, std::ostream* out) {
    *out << c.label;
}

const std::string kPathBounds = R"("bounds": {"left": 0, "top": 10, "right": 10, "bottom": 0})";

const BrokenScene kBrokenScenes[] = {
    {"NotJson", "{\"document\": ", "/document", "not valid JSON"},
    {"NotAnObject", "[]", "", "expected a scene object, found a list"},
    {"NoDocument", "{}", "", "expected \"document\""},
    {"UnknownTopKey", R"({"document": {"art": []}, "veiw": {}})", "/veiw", "unknown key \"veiw\""},
    {"ArtNotAList", R"({"document": {"art": {}}})", "/document/art",
     "expected a list of art objects, found an object"},
    {"NoKind", WithArt("{" + kPathBounds + "}"), "/document/art/0", "expected \"kind\""},
    {"UnknownKind", WithArt(R"({"kind": "circle", )" + kPathBounds + "}"), "/document/art/0/kind",
     "unknown kind \"circle\""},
    {"PathWithoutBounds", WithArt(R"({"kind": "path"})"), "/document/art/0", "expected \"bounds\""},
    {"BoundsMissingASide",
     WithArt(R"({"kind": "path", "bounds": {"left": 0, "top": 10, "right": 10}})"),
     "/document/art/0/bounds", "\"bottom\""},
    {"BoundsUpsideDown",
     WithArt(R"({"kind": "path", "bounds": {"left": 0, "top": 0, "right": 10, "bottom": 10}})"),
     "/document/art/0/bounds", "bottom <= top"},
    {"BoundsSideNotANumber",
     WithArt(R"({"kind": "path", "bounds": {"left": "0", "top": 10, "right": 10, "bottom": 0}})"),
     "/document/art/0/bounds/left", "expected a number, found a string"},
    {"NameNotAString", WithArt(R"({"kind": "path", "name": 7, )" + kPathBounds + "}"),
     "/document/art/0/name", "expected a string, found a number"},
    {"UnknownArtKey", WithArt(R"({"kind": "path", "colour": "red", )" + kPathBounds + "}"),
     "/document/art/0/colour", "unknown key \"colour\""},
    {"ClipPathOutsideAClippedGroup",
     WithArt(R"({"kind": "group", "children": [{"kind": "path", "clipPath": true, )" + kPathBounds +
             "}]}"),
     "/document/art/0/children/0/clipPath", "group with \"clipped\": true"},
    {"ChildrenOfAPath", WithArt(R"({"kind": "path", "children": [], )" + kPathBounds + "}"),
     "/document/art/0/children", "only a group has children"},
    {"ClippedPath", WithArt(R"({"kind": "path", "clipped": true, )" + kPathBounds + "}"),
     "/document/art/0/clipped", "only a group can be clipped"},
    {"TooDeep", SceneText::NestedGroups(simhost::kMaxSceneDepth),
     Place::Beginning("/document/art/0/children/0/children"), "nested deeper than 100000 levels"},
    {"NumberBeyondADouble",
     WithArt(R"({"kind": "path", "bounds": {"left": 1e400, "top": 10, "right": 10, "bottom": 0}})"),
     "/document/art/0/bounds/left", "within the range of a double, found 1e400"},
    {"NegativeNumberBeyondADouble", R"({"document": {"art": []}, "view": {"center": [0, -1e309]}})",
     "/view/center/1", "within the range of a double, found -1e309"},
    {"LongDigitString",
     R"({"document": {"art": []}, "view": {"zoom": 1)" + std::string(400, '0') + "}}", "/view/zoom",
     "within the range of a double, found 1000000000"},
    {"ZeroByte", std::string("{\"document\": ") + '\0' + "{\"art\": []}}", "",
     "a zero byte at byte 13"},
    {"DuplicateKey", WithArt(R"({"kind": "path", "kind": "group", )" + kPathBounds + "}"),
     "/document/art/0/kind", "\"kind\" given twice"},
    {"DuplicateKeyInBounds",
     WithArt(
         R"({"kind": "path", "bounds": {"left": 0, "top": 10, "left": 5, "right": 10, "bottom": 0}})"),
     "/document/art/0/bounds/left", "\"left\" given twice"},
    {"DuplicateTopKey", R"({"document": {"art": []}, "document": {"art": []}})", "/document",
     "given twice"},
    {"KindNotWhole", WithArt(R"({"kind": 2.5, )" + kPathBounds + "}"), "/document/art/0/kind",
     "found 2.5, which is not a whole number"},
    {"KindCodeTooLarge", WithArt(R"({"kind": 40000, )" + kPathBounds + "}"), "/document/art/0/kind",
     "expected a kind code from 0 to 32767, found 40000"},
    {"CentreOfThreeValues", R"({"document": {"art": []}, "view": {"center": [1, 2, 3]}})",
     "/view/center", "expected [x, y] in artwork units, found a list of 3 values"},
    {"ClipPathBeforeItsGroupSaysClipped",
     WithArt(R"({"kind": "group", "children": [{"kind": "path", "clipPath": true, )" + kPathBounds +
             R"(}], "clipped": false})"),
     "/document/art/0/children/0/clipPath", "group with \"clipped\": true"},
    {"WindowOfNoSize", R"({"document": {"art": []}, "view": {"window": [0, 600]}})",
     "/view/window/0", "whole number of view units"},
    {"CentreOfOneNumber", R"({"document": {"art": []}, "view": {"center": [3]}})", "/view/center",
     "expected [x, y]"},
    {"ZoomBeyondTheHost", R"({"document": {"art": []}, "view": {"zoom": 1000}})", "/view/zoom",
     "expected a zoom from"},
    {"MenuGroupNotAString", R"({"document": {"art": []}, "host": {"menuGroups": [3]}})",
     "/host/menuGroups/0", "expected a string"},
    {"PagesNotATruthValue", R"({"document": {"art": []}, "host": {"pagesCanOpen": "yes"}})",
     "/host/pagesCanOpen", "expected true or false"},
    {"KeyWithASlash", R"({"document": {"art": []}, "a/b": 1})", "/a~1b", "unknown key"},
};

class BrokenSceneFile : public ::testing::TestWithParam<BrokenScene> {};

TEST_P(BrokenSceneFile, IsRefusedWithThePlaceAndWhatWasExpected) {
    const BrokenScene& c = GetParam();

    const std::string text = c.text.Make();
    const simhost::SceneReadResult read = simhost::ParseScene(text, "broken.json");

    ASSERT_TRUE(read.error.has_value()) << "accepted: " << text;
    EXPECT_FALSE(read.scene.has_value());
    EXPECT_EQ(read.error->source, "broken.json");
    if (c.place.exact) {
        EXPECT_EQ(read.error->pointer, c.place.pointer);
    } else {
        EXPECT_EQ(read.error->pointer.rfind(c.place.pointer, 0), 0u) << read.error->pointer;
    }
    // However deep the place, its pointer is shown by its first and last steps.
    EXPECT_LT(read.error->pointer.size(), 160u) << read.error->pointer;
    EXPECT_NE(read.error->message.find(c.expected), std::string::npos) << read.error->message;
    EXPECT_NE(read.error->Describe().find("broken.json: at "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenSceneFile, ::testing::ValuesIn(kBrokenScenes),
                         [](const ::testing::TestParamInfo<BrokenScene>& info) {
                             return info.param.label;
                         });

TEST(SceneFile, PutsArtSelectionViewAndSettingsIntoTheHost) {
    const std::string text = R"({
      "document": {"art": [
        {"kind": "group", "name": "clip", "clipped": true, "targeted": true, "children": [
          {"kind": "compound-path", "name": "mask", "clipPath": true,
           "bounds": {"left": 0, "top": 10, "right": 20, "bottom": 0}},
          {"kind": 42, "name": "odd", "bounds": {"left": 1, "top": 2, "right": 3, "bottom": 1},
           "transformedBounds": {"left": 5, "top": 6, "right": 7, "bottom": 5}}]},
        {"kind": "text-frame", "name": "note", "bounds": {"left": 0, "top": 1, "right": 1, "bottom": 0}}]},
      "view": {"window": [640, 480], "center": [3, -4], "zoom": 2},
      "host": {"pagesCanOpen": false, "menuGroups": ["Shared Group"]}})";
    simhost::SceneReadResult read = simhost::ParseScene(text, "good.json");
    ASSERT_FALSE(read.error.has_value()) << read.error->Describe();

    simhost::SimHost host;
    simhost::ApplyScene(std::move(*read.scene), host);

    const simhost::Document& d = host.document();
    ASSERT_EQ(d.size(), 4u);
    simhost::Art* clip = d.Find("clip");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->isGroup() && clip->clipped && clip->isTargeted());
    const simhost::Art* mask = d.Find("mask");
    EXPECT_TRUE(mask->isClipPath());
    EXPECT_EQ(mask->type, kArtTypeCompoundPath);
    EXPECT_EQ(mask->parent, clip);
    const simhost::Art* odd = d.Find("odd");
    EXPECT_EQ(odd->type, 42);
    EXPECT_EQ(odd->PlainBounds().left, 1);
    EXPECT_EQ(odd->TransformedBounds().left, 5);
    // Without transformed bounds of its own an object answers its plain ones.
    EXPECT_EQ(mask->TransformedBounds().right, 20);
    EXPECT_FALSE(d.Find("note")->isTargeted());
    EXPECT_EQ(d.Selection(), std::vector<simhost::Art*>{clip});
    EXPECT_EQ(host.view().width, 640);
    EXPECT_EQ(host.view().height, 480);
    EXPECT_EQ(host.view().center.h, 3);
    EXPECT_EQ(host.view().center.v, -4);
    EXPECT_EQ(host.view().zoom, 2);
    EXPECT_FALSE(host.url().available);
    EXPECT_NE(host.menus().FindGroup("Shared Group"), nullptr);
}

// A number is refused for its value, never for how it is written: a zero with an exponent
// beyond a double's is zero, read as such wherever it stands and whatever follows it.
TEST(SceneFile, ReadsAZeroWrittenWithAHugeExponentAsZero) {
    for (const char* zero : {"0e999", "-0e999", "0.0e400", "0E+400", "-0.000e99999"}) {
        const std::string text = R"({"document": {"art": []}, "view": {"center": [)" +
                                 std::string(zero) + ", " + zero + R"(], "zoom": 2}})";
        simhost::SceneReadResult read = simhost::ParseScene(text, "zero.json");
        ASSERT_FALSE(read.error.has_value()) << zero << ": " << read.error->Describe();

        simhost::SimHost host;
        simhost::ApplyScene(std::move(*read.scene), host);
        EXPECT_EQ(host.view().center.h, 0) << zero;
        EXPECT_EQ(host.view().center.v, 0) << zero;
        EXPECT_EQ(host.view().zoom, 2) << zero;
    }
}

TEST(SceneFile, RefusesANonZeroNumberBeyondADoubleInTheseWords) {
    const simhost::SceneReadResult read = simhost::ParseScene(
        R"({"document": {"art": []}, "view": {"center": [0e999, 1e999]}})", "huge.json");

    ASSERT_TRUE(read.error.has_value());
    EXPECT_EQ(read.error->Describe(),
              "huge.json: at /view/center/1: expected a number within the range of a double, "
              "found 1e999 (a double reaches about 1.8e308 either way)");
}

// Files that cannot be read as scenes: each says what is wrong with the file itself.
struct UnreadableFile {
    const char* label;
    std::string (*make)(); // the path to read
    uint64_t limit;
    const char* expected;
};

void PrintTo(const UnreadableFile& c, std::ostream* out) {
    *out << c.label;
}

std::string MissingFile() {
    return ProcessScratchPath("not-there.json");
}

std::string Folder() {
    return ScratchPath("");
}

#ifndef _WIN32 // Windows says only that there is no such file
std::string UnderAFile() {
    const std::string file = ProcessScratchPath("plain-file.json");
    WriteWholeFile(file, "{}");
    return file + "/scene.json";
}
#endif

std::string EmptyFile() {
    const std::string path = ProcessScratchPath("empty-scene.json");
    WriteWholeFile(path, "");
    return path;
}

// A good scene padded with spaces past the limit given below.
std::string LongerThanTheLimit() {
    const std::string path = ProcessScratchPath("long-scene.json");
    WriteWholeFile(path, R"({"document": {"art": []}})" + std::string(2000, ' '));
    return path;
}

const UnreadableFile kUnreadableFiles[] = {
    {"Missing", MissingFile, simhost::kMaxSceneFileBytes,
     ": cannot open the file: No such file or directory"},
    {"Folder", Folder, simhost::kMaxSceneFileBytes, ": cannot read the file: Is a directory"},
    {"Empty", EmptyFile, simhost::kMaxSceneFileBytes, ": the file is empty"},
#ifndef _WIN32
    {"PathThroughAFile", UnderAFile, simhost::kMaxSceneFileBytes,
     ": cannot open the file: Not a directory"},
#endif
    {"LargerThanTheLimit", LongerThanTheLimit, 1024,
     ": the file has 2025 bytes, more than the 1024 bytes a scene may have"},
};

class UnreadableSceneFile : public ::testing::TestWithParam<UnreadableFile> {};

TEST_P(UnreadableSceneFile, SaysWhatIsWrongWithTheFile) {
    const UnreadableFile& c = GetParam();
    const std::string path = c.make();

    const simhost::SceneReadResult read = simhost::ReadSceneFile(path, c.limit);

    ASSERT_TRUE(read.error.has_value());
    EXPECT_EQ(read.error->Describe(), path + c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableSceneFile, ::testing::ValuesIn(kUnreadableFiles),
                         [](const ::testing::TestParamInfo<UnreadableFile>& info) {
                             return info.param.label;
                         });

TEST(SceneFile, AFileWithoutReadPermissionSaysSo) {
    const std::string path = ProcessScratchPath("unreadable-scene.json");
    WriteWholeFile(path, R"({"document": {"art": []}})");
    std::filesystem::permissions(path, std::filesystem::perms::none);
    if (std::FILE* opened = std::fopen(path.c_str(), "rb")) {
        std::fclose(opened);
        GTEST_SKIP() << "this user reads files whatever their permissions (an administrator)";
    }

    const simhost::SceneReadResult read = simhost::ReadSceneFile(path);

    ASSERT_TRUE(read.error.has_value());
    EXPECT_EQ(read.error->Describe(), path + ": cannot open the file: Permission denied");
}

} // namespace
} // namespace simhost_self
