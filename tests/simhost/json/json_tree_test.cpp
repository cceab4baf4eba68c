// The JSON layer's reader, through the compact tree built on it: values as JSON defines them
// (escapes, surrogate pairs, numbers), failures placed by line and column, no input deep enough
// to run the stack out, and long lists handed over one element at a time.
#include <cmath>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "simhost/json/json_reader.h"
#include "simhost/json/json_tree.h"

namespace {

using simhost::JsonArrayStream;
using simhost::JsonError;
using simhost::JsonTree;
using simhost::JsonType;
using simhost::JsonValue;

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

// Whole numbers stay whole while int64_t holds them; anything else is the nearest double.
TEST(JsonTree, ReadsNumbersAtTheEdgesOfTheirTypes) {
    JsonError error;
    const auto tree = JsonTree::Parse(
        R"([0, -0, 9223372036854775807, -9223372036854775808, 9223372036854775808,
            18446744073709551615, 1E+2, -0.5e-1, 1.7976931348623157e308, 4.9e-324, 1e-400])",
        error);
    ASSERT_TRUE(tree) << error.what;
    std::vector<JsonValue> values;
    for (JsonValue element : tree->root().elements())
        values.push_back(element);
    ASSERT_EQ(values.size(), 11u);

    EXPECT_EQ(values[0].type(), JsonType::Integer);
    EXPECT_EQ(values[0].integer(), 0);
    EXPECT_EQ(values[1].type(), JsonType::Integer);
    EXPECT_EQ(values[2].integer(), INT64_MAX);
    EXPECT_EQ(values[3].integer(), INT64_MIN);
    EXPECT_EQ(values[4].type(), JsonType::Number);
    EXPECT_EQ(values[4].number(), 9223372036854775808.0);
    EXPECT_EQ(values[5].type(), JsonType::Number);
    EXPECT_EQ(values[5].number(), 18446744073709551615.0);
    EXPECT_EQ(values[6].type(), JsonType::Number);
    EXPECT_EQ(values[6].number(), 100.0);
    EXPECT_EQ(values[7].number(), -0.05);
    EXPECT_EQ(values[8].number(), 1.7976931348623157e308);
    EXPECT_EQ(values[9].number(), 4.9e-324);
    // Too small for a double is no fault: its nearest, zero, stands for it.
    EXPECT_EQ(values[10].type(), JsonType::Number);
    EXPECT_EQ(values[10].number(), 0.0);
}

// Every escape, and \uXXXX at the edges of the surrogates: a pair is one character beyond the
// first 64K; the characters just outside the surrogates are characters of their own.
TEST(JsonTree, DecodesEscapes) {
    JsonError error;
    const auto tree = JsonTree::Parse(
        R"(["a\"b\\c\/\n\t", "\b\f\r", "\u0000\u001f", "\u00e9\u20ac", "\ud83d\ude00",
            "\uD800\uDC00", "\uDBFF\uDFFF", "\ud7ff\ue000", "plain"])",
        error);
    ASSERT_TRUE(tree) << error.what;
    std::vector<std::string> texts;
    for (JsonValue element : tree->root().elements())
        texts.emplace_back(element.text());

    EXPECT_EQ(texts, (std::vector<std::string>{"a\"b\\c/\n\t", "\b\f\r", std::string("\0\x1F", 2),
                                               "\xC3\xA9\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                               "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF",
                                               "\xED\x9F\xBF\xEE\x80\x80", "plain"}));
}

// Escapes in keys and in the elements of a streamed list are decoded too; the text a streamed
// element leaves behind is let go with it, and what follows reads unharmed.
TEST(JsonTree, DecodesKeysAndStreamedStrings) {
    std::vector<std::string> seen;
    const std::vector<JsonArrayStream> streams = {{"/list", [&](JsonValue element, size_t) {
                                                       seen.emplace_back(element["t\u00e9"].text());
                                                   }}};
    JsonError error;
    const auto tree = JsonTree::Parse(
        R"({"list": [{"t\u00e9": "\u00e9"}, {"t\u00e9": "\ud83d\ude00"}], "after": "a\tb"})", error,
        streams);
    ASSERT_TRUE(tree) << error.what;

    EXPECT_EQ(seen, (std::vector<std::string>{"\xC3\xA9", "\xF0\x9F\x98\x80"}));
    EXPECT_EQ(tree->root()["after"].text(), "a\tb");
}

// Nesting is read to kMaxDepth levels, and no further (see the refused cases).
TEST(JsonTree, ReadsNestingToItsLimit) {
    const size_t depth = JsonTree::kMaxDepth;
    JsonError error;
    const auto tree = JsonTree::Parse(
        std::string(depth - 1, '[') + "{\"deep\": 1}" + std::string(depth - 1, ']'), error);
    ASSERT_TRUE(tree) << error.what;
    JsonValue value = tree->root();
    for (size_t level = 1; level < depth; ++level)
        value = *value.elements().begin();
    EXPECT_EQ(value["deep"].integer(), 1);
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

// Events taken and let go, but nesting refused past the tree's limit, as the tree refuses it.
class NestingLimit : public simhost::JsonEvents {
public:
    std::string refusal;

    bool Null() override { return true; }
    bool Boolean(bool) override { return true; }
    bool Integer(int64_t) override { return true; }
    bool Unsigned(uint64_t) override { return true; }
    bool Number(double, std::string_view) override { return true; }
    bool String(std::string_view) override { return true; }
    bool Key(std::string_view) override { return true; }
    bool StartObject() override { return Open(); }
    bool StartArray() override { return Open(); }
    bool EndObject() override { return Close(); }
    bool EndArray() override { return Close(); }

private:
    bool Open() {
        if (++depth_ <= JsonTree::kMaxDepth)
            return true;
        refusal = "nested deeper than " + std::to_string(JsonTree::kMaxDepth) + " levels";
        return false;
    }
    bool Close() {
        --depth_;
        return true;
    }
    size_t depth_ = 0;
};

// Read as it comes, a block at a time, every failure is placed and told alike; also two blocks
// and more into the text, after lines, or a line, long since let go.
TEST_P(JsonTreeRefuses, AlikeReadAsTheTextComes) {
    const RefusedCase& c = GetParam();
    constexpr size_t kFar = 150000;
    const std::string far(kFar, ' ');
    const size_t onItsLine = c.line == 1 ? kFar : 0; // the columns the text before adds
    struct Before {
        std::string text;
        size_t lines, columns;
    };
    for (const Before& before : {Before{"", 0, 0}, Before{std::string(kFar, '\n'), kFar, 0},
                                 Before{far, 0, onItsLine}, Before{"\n" + far, 1, onItsLine}}) {
        std::stringbuf input(before.text + c.text);
        NestingLimit events;
        JsonError error;

        EXPECT_FALSE(simhost::ReadJson(input, events, error));
        EXPECT_EQ(error.line, c.line + before.lines) << before.text.size();
        EXPECT_EQ(error.column, c.column + before.columns) << before.text.size();
        EXPECT_EQ(error.what.empty() ? events.refusal : error.what, c.what) << before.text.size();
    }
}

// A byte-order mark is no part of the text, nor of its columns, however the text is read.
TEST(JsonTree, PlacesFailuresAfterAByteOrderMarkAsWithout) {
    const std::string text = "\xEF\xBB\xBF[tru]";
    JsonError whole;
    EXPECT_FALSE(JsonTree::Parse(text, whole));
    std::stringbuf input(text);
    NestingLimit events;
    JsonError streamed;
    EXPECT_FALSE(simhost::ReadJson(input, events, streamed));

    for (const JsonError& error : {whole, streamed}) {
        EXPECT_EQ(error.line, 1u);
        EXPECT_EQ(error.column, 2u);
        EXPECT_EQ(error.what, "expected a value, found 't'");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonTreeRefuses,
    testing::Values(
        RefusedCase{"Nothing", "", 1, 1, "expected a value, found the end of the file"},
        RefusedCase{"OnlySpace", " \n ", 2, 2, "expected a value, found the end of the file"},
        RefusedCase{"TrailingComma", "[1,\n 2,]", 2, 4, "expected a value, found ']'"},
        RefusedCase{"TrailingCommaInAnObject", "{\"a\": 1,}", 1, 9,
                    "expected a member's key in quotes, found '}'"},
        RefusedCase{"UnclosedList", "[1", 1, 3,
                    "expected ',' or ']' after an element, found the end of the file"},
        RefusedCase{"MembersWithoutAComma", "{\"a\": 1 \"b\": 2}", 1, 9,
                    "expected ',' or '}' after a member, found '\"'"},
        RefusedCase{"LeadingZero", "[01]", 1, 3, "expected ',' or ']' after an element, found '1'"},
        RefusedCase{"NoFraction", "[1.]", 1, 4,
                    "expected digits after the decimal point, found ']'"},
        RefusedCase{"NoExponent", "[1e]", 1, 4, "expected digits in the exponent, found ']'"},
        RefusedCase{"NoExponentAfterItsSign", "[1e+]", 1, 5,
                    "expected digits in the exponent, found ']'"},
        RefusedCase{"MinusAlone", "[-]", 1, 3, "expected a number, found ']'"},
        RefusedCase{"OutOfRange", "[1e999]", 1, 2, "a number beyond the range of a double"},
        // Its exponent alone in range, the number not.
        RefusedCase{"OutOfRangeByItsDigits", "[10e308]", 1, 2,
                    "a number beyond the range of a double"},
        // A zero is taken whatever its exponent, and the text after it read as before.
        RefusedCase{"FractionBeyondADouble", "[0.5e999]", 1, 2,
                    "a number beyond the range of a double"},
        RefusedCase{"BeyondADoubleAfterAZero", "[0e999, 1e999]", 1, 9,
                    "a number beyond the range of a double"},
        RefusedCase{"NoCommaAfterAZero", "[0e999 1]", 1, 8,
                    "expected ',' or ']' after an element, found '1'"},
        RefusedCase{"NoCommaAfterAZeroInAnObject", "{\"a\": [{\"b\": 0e999 \"c\": 1}]}", 1, 20,
                    "expected ',' or '}' after a member, found '\"'"},
        RefusedCase{"MoreAfterAZeroAlone", "0e999 x", 1, 7,
                    "expected the end of the document, found 'x'"},
        RefusedCase{"RawNewlineInString", "[\"a\nb\"]", 1, 4,
                    "a control character inside a string (it must be escaped)"},
        RefusedCase{"RawTabInString", "[\"\t\"]", 1, 3,
                    "a control character inside a string (it must be escaped)"},
        RefusedCase{"BadEscape", "[\"a\\qb\"]", 1, 5,
                    "expected an escape (\\\" \\\\ \\/ \\b \\f \\n \\r \\t \\uXXXX), found 'q'"},
        RefusedCase{"ShortUnicodeEscape", "[\"\\u12G4\"]", 1, 7,
                    "expected four hexadecimal digits after \\u, found 'G'"},
        RefusedCase{"LoneHighSurrogate", "[\"\\ud800x\"]", 1, 9,
                    "a high surrogate (\\uD800 to \\uDBFF) not followed by a low one (\\uDC00 to "
                    "\\uDFFF)"},
        RefusedCase{"LastHighSurrogateAlone", "[\"\\uDBFF\"]", 1, 9,
                    "a high surrogate (\\uD800 to \\uDBFF) not followed by a low one (\\uDC00 to "
                    "\\uDFFF)"},
        RefusedCase{"HighSurrogateBeforeAnotherCharacter", "[\"\\uD800\\u0041\"]", 1, 14,
                    "a high surrogate (\\uD800 to \\uDBFF) not followed by a low one (\\uDC00 to "
                    "\\uDFFF)"},
        RefusedCase{"HighSurrogateBeforeAnotherEscape", "[\"\\uD800\\n\"]", 1, 10,
                    "a high surrogate (\\uD800 to \\uDBFF) not followed by a low one (\\uDC00 to "
                    "\\uDFFF)"},
        RefusedCase{"ShortEscapeAfterAHighSurrogate", "[\"\\uD800\\u00G1\"]", 1, 13,
                    "expected four hexadecimal digits after \\u, found 'G'"},
        RefusedCase{"LoneLowSurrogate", "[\"\\uDC00\"]", 1, 8,
                    "a low surrogate (\\uDC00 to \\uDFFF) without a high one before it"},
        RefusedCase{"LoneLowSurrogateInAValueAfterItsKey", "{\"a\\n\": \"b\\uDC00\"}", 1, 16,
                    "a low surrogate (\\uDC00 to \\uDFFF) without a high one before it"},
        RefusedCase{"LastLowSurrogateAlone", "[\"x\\udfff\"]", 1, 9,
                    "a low surrogate (\\uDC00 to \\uDFFF) without a high one before it"},
        RefusedCase{"NotUtf8", "[\"a\xFF\"]", 1, 4, "text that is not UTF-8, found the byte 0xFF"},
        // Named at the byte where a sequence goes wrong, not where it began.
        RefusedCase{"NotUtf8AfterItsFirstByte", "[\"\xC3(\"]", 1, 4,
                    "text that is not UTF-8, found '('"},
        RefusedCase{"Utf8SurrogateWritten", "[\"\xED\xA0\x80\"]", 1, 4,
                    "text that is not UTF-8, found the byte 0xA0"},
        RefusedCase{"UnclosedString", "[\"abc", 1, 6,
                    "the string is not closed, found the end of the file"},
        RefusedCase{"UnquotedKey", "{a: 1}", 1, 2, "expected a member's key in quotes, found 'a'"},
        RefusedCase{"MissingColon", "{\"a\" 1}", 1, 6, "expected ':' after the key, found '1'"},
        RefusedCase{"TwoDocuments", "{} {}", 1, 4, "expected the end of the document, found '{'"},
        RefusedCase{"AfterAString", "[\"a\\\"b\" \"c\"]", 1, 9,
                    "expected ',' or ']' after an element, found '\"'"},
        RefusedCase{"Misspelt", "[tru]", 1, 2, "expected a value, found 't'"},
        RefusedCase{"WordAfterAWord", "[truex]", 1, 6,
                    "expected ',' or ']' after an element, found 'x'"},
        RefusedCase{"NotAWord", "[\n  nul\n]", 2, 3, "expected a value, found 'n'"},
        // The rest of the text is not taken for its end.
        RefusedCase{"ZeroByte", std::string("[1]\n \0 [", 7), 2, 2,
                    "a zero byte, which JSON text never holds"},
        RefusedCase{"TooDeep", std::string(100000, '['), 1, 257, "nested deeper than 256 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every event as text, in order.
class EventLog : public simhost::JsonEvents {
public:
    std::vector<std::string> events;

    bool Null() override { return Add("null"); }
    bool Boolean(bool value) override { return Add(value ? "true" : "false"); }
    bool Integer(int64_t value) override { return Add("int " + std::to_string(value)); }
    bool Unsigned(uint64_t value) override { return Add("uint " + std::to_string(value)); }
    bool Number(double value, std::string_view written) override {
        return Add((std::signbit(value) ? "-" : "") + std::string(value == 0 ? "zero" : "number") +
                   " " + std::string(written));
    }
    bool String(std::string_view value) override { return Add("'" + std::string(value) + "'"); }
    bool Key(std::string_view key) override { return Add(std::string(key) + ":"); }
    bool StartObject() override { return Add("{"); }
    bool StartArray() override { return Add("["); }
    bool EndObject() override { return Add("}"); }
    bool EndArray() override { return Add("]"); }

private:
    bool Add(std::string event) {
        events.push_back(std::move(event));
        return true;
    }
};

// A zero written with an exponent beyond a double's is zero, its sign kept, in any place, as
// often as it comes, and each event of the text around it is handed over once, in order.
TEST(JsonTree, ReadsAZeroWithAHugeExponentAsZeroAndReadsOn) {
    const std::string text = R"({"a": [0e999, -0.0E+400, [1]], "b": {"c": 0.000e400}, "d": 2})";
    const std::vector<std::string> expected = {
        "{", "a:", "[", "zero 0e999", "-zero -0.0E+400", "[", "int 1", "]",
        "]", "b:", "{", "c:",         "zero 0.000e400",  "}", "d:",    "int 2",
        "}"};
    for (const char* before : {"", "\xEF\xBB\xBF"}) {
        EventLog whole;
        JsonError error;
        EXPECT_TRUE(simhost::ReadJson(before + text, whole, error)) << error.what;
        EXPECT_EQ(whole.events, expected);

        EventLog streamed;
        std::stringbuf input(before + std::string(150000, ' ') + text);
        EXPECT_TRUE(simhost::ReadJson(input, streamed, error)) << error.what;
        EXPECT_EQ(streamed.events, expected);
    }
    EventLog alone;
    JsonError error;
    EXPECT_TRUE(simhost::ReadJson(" -0e999 ", alone, error)) << error.what;
    EXPECT_EQ(alone.events, std::vector<std::string>{"-zero -0e999"});
}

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
