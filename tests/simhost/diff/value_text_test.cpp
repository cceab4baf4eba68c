// Values of a trace as `simhost diff` shows and compares them: each kind of value in the one form
// a user reads, result codes with their letters only when they spell some, long values cut with
// what was cut counted, a name said once, and bits by their names.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "simhost/diff/flag_names.h"
#include "simhost/diff/value_text.h"
#include "simhost/json/json_tree.h"

namespace simhost_self {
namespace {

using simhost::JsonTree;

struct TextCase {
    const char* json; // the value as the trace holds it
    const char* text; // as a user reads it
};

JsonTree Parsed(const char* json) {
    simhost::JsonError error;
    std::optional<JsonTree> tree = JsonTree::Parse(json, error);
    EXPECT_TRUE(tree) << json << ": " << error.what;
    return tree ? std::move(*tree) : *JsonTree::Parse("null", error);
}

TEST(DiffValueText, PlainValuesReadInOneFormEach) {
    const TextCase cases[] = {
        {"null", "null"},
        {"true", "true"},
        {"false", "false"},
        {"-42", "-42"},
        // Past 2^53 a whole number has no exact double: it is shown as written.
        {"9007199254740993", "9007199254740993"},
        {"2.50", "2.5"},
        {"0.1", "0.1"},
        {R"("a \"quoted\" word")", R"("a \"quoted\" word")"},
        {"[1, [2, 3], []]", "[1, [2, 3], []]"},
        {R"({"a": 1, "b": {"c": null}})", R"({"a": 1, "b": {"c": null}})"},
        {"{}", "{}"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(simhost::diff::PlainText(Parsed(c.json).root()), c.text) << c.json;
}

TEST(DiffValueText, CallValuesReadAsTheReportShowsThem) {
    const TextCase cases[] = {
        {"[1, 2, 3, 4]", "[1, 2, 3, 4]"},
        {R"({"rect": [100, 300, 400, 100]})", "[100, 300, 400, 100]"},
        {R"({"viewRect": [0, 0, 10, 10]})", "view [0, 0, 10, 10]"},
        {R"({"point": [250, 200.5]})", "(250, 200.5)"},
        {R"({"bits": 4096})", "0x1000"},
        {R"({"word": "plug\nin"})", "plug\\x0Ain"},
        {R"({"handle": "group 'File'"})", "group 'File'"},
        {R"({"handle": "art 'mask'", "art": 2})", "art 'mask' (object 2)"},
        {R"({"list": "1 [poster]", "art": [1, 3], "artOmitted": 2})",
         "1 [poster] (objects 1, 3) and 2 more"},
        {R"({"list": "none", "art": []})", "none"},
        {R"({"other": 1})", R"({"other": 1})"},
    };
    for (const TextCase& c : cases) {
        simhost::HandleRoles roles;
        simhost::diff::CallValueContext context{roles, false, {}, "ArtGetBounds"};
        EXPECT_EQ(simhost::diff::CallValueText(Parsed(c.json).root(), context), c.text) << c.json;
    }
}

// A handle the host hands out takes the next number of its kind; one passed back is named as it
// was handed out, and the art lists made are listed for the balance.
TEST(DiffValueText, HandlesAreNamedByTheirRoles) {
    simhost::HandleRoles roles;
    simhost::diff::CallValueContext written{roles, true, {}, "MatchingFindArt"};
    simhost::diff::CallValueContext passed{roles, false, {}, "MemoryReleaseHandle"};

    EXPECT_EQ(simhost::diff::CallValueText(
                  Parsed(R"({"address": "0x1f00", "list": "2 [a, b]"})").root(), written),
              "art list 1: 2 [a, b]");
    EXPECT_EQ(simhost::diff::CallValueText(Parsed(R"({"handle": "0x2a0"})").root(), written),
              "handle 1");
    EXPECT_EQ(simhost::diff::CallValueText(Parsed(R"({"handle": "0x1f00"})").root(), passed),
              "art list 1");
    EXPECT_EQ(simhost::diff::CallValueText(Parsed(R"({"address": "0x2a0", "list": "0 []"})").root(),
                                           passed),
              "handle 1: 0 []");
    // An address handed out again is another handle, not the one it was before.
    EXPECT_EQ(simhost::diff::CallValueText(Parsed(R"({"handle": "0x2a0"})").root(), written),
              "handle 2");
    EXPECT_EQ(written.listsMade, std::vector<std::string>{"art list 1"});
    EXPECT_TRUE(passed.listsMade.empty());
}

TEST(DiffValueText, ResultCodesSpellTheirLettersOnlyWhenPrintable) {
    EXPECT_EQ(simhost::diff::ResultText(0), "0");
    EXPECT_EQ(simhost::diff::ResultText(0x5041524D), "0x5041524D 'PARM'");
    EXPECT_EQ(simhost::diff::ResultText(0x20202020), "0x20202020 '    '");
    EXPECT_EQ(simhost::diff::ResultText(0x7E7E7E7E), "0x7E7E7E7E '~~~~'");
    EXPECT_EQ(simhost::diff::ResultText(0x7F414141), "2134982977");
    EXPECT_EQ(simhost::diff::ResultText(0x1F414141), "524370241");
    EXPECT_EQ(simhost::diff::ResultText(1), "1");
    EXPECT_EQ(simhost::diff::ResultText(-1), "-1");
    // Past 32 bits no code spells anything, whatever its low bits.
    EXPECT_EQ(simhost::diff::ResultText(0x15041524D), "5641425485");
}

TEST(DiffValueText, LongValuesAreCutWithWhatWasCutCounted) {
    const std::string longest(160, 'x');
    EXPECT_EQ(simhost::diff::Shorten(longest), longest);
    EXPECT_EQ(simhost::diff::Shorten(longest + "y"), longest + "... (161 characters)");
    // Never inside a character of several bytes: "é" is 0xC3 0xA9, its second byte at 160.
    const std::string accented = std::string(159, 'x') + "\xC3\xA9" + "z";
    EXPECT_EQ(simhost::diff::Shorten(accented), std::string(159, 'x') + "... (162 characters)");
}

TEST(DiffValueText, ANameIsSaidOnce) {
    EXPECT_EQ(simhost::diff::NamedValue("group", "group 'File'"), "group 'File'");
    EXPECT_EQ(simhost::diff::NamedValue("plugin", "plugin"), "plugin");
    EXPECT_EQ(simhost::diff::NamedValue("count", "3"), "count 3");
    EXPECT_EQ(simhost::diff::NamedValue("art", "artwork 2"), "art artwork 2");
    EXPECT_EQ(simhost::diff::NamedValue("art", "art"), "art");
    EXPECT_EQ(simhost::diff::WithoutName("art", "art "), "");
    EXPECT_EQ(simhost::diff::WithoutName("art", "ar"), "ar");
}

TEST(DiffFlagNames, BitsReadByTheirNamesAndTheRestInHex) {
    EXPECT_EQ(simhost::diff::ObjectFlagsText(0), "none");
    EXPECT_EQ(simhost::diff::ObjectFlagsText(1 | 4 | 16),
              "targeted, clipping group, in the selection");
    EXPECT_EQ(simhost::diff::ObjectFlagsText(2 | 8 | 64), "clipping path, hidden by a clip, 0x40");
    EXPECT_EQ(simhost::diff::ObjectFlagsText(32), "0x20");
    EXPECT_EQ(simhost::diff::CallBitsText("ArtGetAttributes", 0), "0x0 (none)");
    EXPECT_EQ(simhost::diff::CallBitsText("ArtGetAttributes", 0x1000), "0x1000 (clip mask)");
    EXPECT_EQ(simhost::diff::CallBitsText("ArtGetAttributes", 0x1021),
              "0x1021 (targeted, clip mask, 0x1)");
    EXPECT_EQ(simhost::diff::CallBitsText("MenuGetUpdateFlags", 0), "0x0 (none)");
    EXPECT_EQ(simhost::diff::CallBitsText("MenuGetUpdateFlags", 0x1022),
              "0x1022 (group, kind 5, text frame)");
    EXPECT_EQ(simhost::diff::CallBitsText("MenuGetUpdateFlags", uint64_t{1} << 63),
              "0x8000000000000000 (kind 63)");
    EXPECT_EQ(simhost::diff::CallBitsText("ArtGetBounds", 0x1000), "0x1000");
}

} // namespace
} // namespace simhost_self
