// The trace comparison's JSON reader: values as JSON defines them, failures placed by line and
// column, no input deep enough to run the stack out, and long lists handed over one element at a
// time.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simhost/diff/json_tree.h"

namespace {

using simhost::diff::JsonArrayStream;
using simhost::diff::JsonError;
using simhost::diff::JsonTree;
using simhost::diff::JsonType;
using simhost::diff::JsonValue;

TEST(JsonTree, ReadsEveryKindOfValue) {
    JsonError error;
    const auto tree = JsonTree::Parse(
        R"({"int": -42, "big": 18446744073709551616, "real": 2.5e-3, "yes": true, "no": false,
            "none": null, "list": [1, [2], {}], "object": {"inner": "x"}})",
        error);
    ASSERT_TRUE(tree) << error.what;
    const JsonValue root = tree->root();

    EXPECT_EQ(root["int"].integer(), -42);
    EXPECT_EQ(root["big"].type(), JsonType::Number); // past int64: read as a double
    EXPECT_EQ(root["big"].number(), 18446744073709551616.0);
    EXPECT_EQ(root["real"].number(), 2.5e-3);
    EXPECT_TRUE(root["yes"].boolean());
    EXPECT_TRUE(root["no"].is(JsonType::Boolean));
    EXPECT_FALSE(root["no"].boolean());
    EXPECT_TRUE(root["none"].is(JsonType::Null));
    EXPECT_FALSE(root["missing"].present());
    EXPECT_EQ(root["list"].size(), 3u);
    EXPECT_EQ(root["object"]["inner"].text(), "x");
    std::vector<std::string> keys;
    for (auto member = root.members().begin(); member != root.members().end(); ++member)
        keys.emplace_back(member.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"int", "big", "real", "yes", "no", "none", "list",
                                              "object"}));
}

TEST(JsonTree, DecodesEscapes) {
    JsonError error;
    const auto tree = JsonTree::Parse(
        R"(["a\"b\\c\/\n\t", "\u00e9\u20ac", "\ud83d\ude00", "\ud800x", "plain"])", error);
    ASSERT_TRUE(tree) << error.what;
    std::vector<std::string> texts;
    for (JsonValue element : tree->root().elements())
        texts.emplace_back(element.text());

    EXPECT_EQ(texts, (std::vector<std::string>{"a\"b\\c/\n\t", "\xC3\xA9\xE2\x82\xAC",
                                               "\xF0\x9F\x98\x80", "\xEF\xBF\xBDx", "plain"}));
}

TEST(JsonTree, SkipsAByteOrderMarkAndAnyLineEnds) {
    JsonError error;
    const auto tree = JsonTree::Parse("\xEF\xBB\xBF{\r\n  \"a\": [1,\r\n 2]\r\n}\r\n", error);
    ASSERT_TRUE(tree) << error.what;
    EXPECT_EQ(tree->root()["a"].size(), 2u);
}

struct RefusedCase {
    const char* name;
    std::string text;
    size_t line, column;
    const char* what;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class JsonTreeRefuses : public testing::TestWithParam<RefusedCase> {};

TEST_P(JsonTreeRefuses, SayingWhereAndWhat) {
    const RefusedCase& c = GetParam();
    JsonError error;

    EXPECT_FALSE(JsonTree::Parse(c.text, error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.column, c.column);
    EXPECT_EQ(error.what, c.what);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonTreeRefuses,
    testing::Values(
        RefusedCase{"Nothing", "", 1, 1, "expected a value, found the end of the file"},
        RefusedCase{"TrailingComma", "[1,\n 2,]", 2, 4, "expected a value, found ']'"},
        RefusedCase{"LeadingZero", "[01]", 1, 3, "expected ',' or ']' after an element, found '1'"},
        RefusedCase{"NoFraction", "[1.]", 1, 4,
                    "expected digits after the decimal point, found ']'"},
        RefusedCase{"OutOfRange", "[1e999]", 1, 2, "a number beyond the range of a double"},
        RefusedCase{"RawNewlineInString", "[\"a\nb\"]", 1, 4,
                    "a control character inside a string (it must be escaped)"},
        RefusedCase{"BadEscape", "[\"a\\qb\"]", 1, 5,
                    "expected an escape (\\\" \\\\ \\/ \\b \\f \\n \\r \\t \\uXXXX), found 'q'"},
        RefusedCase{"UnclosedString", "[\"abc", 1, 6,
                    "the string is not closed, found the end of the file"},
        RefusedCase{"UnquotedKey", "{a: 1}", 1, 2, "expected a member's key in quotes, found 'a'"},
        RefusedCase{"MissingColon", "{\"a\" 1}", 1, 6, "expected ':' after the key, found '1'"},
        RefusedCase{"TwoDocuments", "{} {}", 1, 4, "expected the end of the document, found '{'"},
        RefusedCase{"Misspelt", "[tru]", 1, 2, "expected a value, found 't'"},
        RefusedCase{"TooDeep", std::string(100000, '['), 1, 257, "nested deeper than 256 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonTree, HandsOverAStreamedArrayElementByElement) {
    std::vector<std::string> seen;
    const std::vector<JsonArrayStream> streams = {
        {"/calls",
         [&](JsonValue element, size_t index) {
             seen.push_back(std::to_string(index) + ":" + std::string(element["op"].text()));
         }},
        {"/inner/list", [&](JsonValue element, size_t index) {
             seen.push_back(std::to_string(index) + "=" + std::to_string(element.integer()));
         }}};
    JsonError error;
    const auto tree = JsonTree::Parse(R"({"before": 1, "calls": [{"op": "A", "list": [[1]]},
        {"op": "B"}], "inner": {"list": [5, 6]}, "other": {"calls": [{"op": "C"}]}})",
                                      error, streams);
    ASSERT_TRUE(tree) << error.what;

    // Only the arrays at the pointers: not one of the same name elsewhere.
    EXPECT_EQ(seen, (std::vector<std::string>{"0:A", "1:B", "0=5", "1=6"}));
    const JsonValue calls = tree->root()["calls"];
    EXPECT_TRUE(calls.is(JsonType::Array));
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls.elements().begin() != calls.elements().end(), false);
    EXPECT_EQ(tree->root()["other"]["calls"].size(), 1u);
    EXPECT_EQ(tree->root()["before"].integer(), 1);
}

} // namespace
