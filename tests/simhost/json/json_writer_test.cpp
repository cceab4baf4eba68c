// JSON written as it goes: values written as JSON text, strings quoted the one way whether written
// by the writer or on their own.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simhost/json/json_document.h"
#include "simhost/json/json_string.h"
#include "simhost/json/json_writer.h"

namespace simhost_self {
namespace {

using simhost::Json;
using simhost::JsonPlace;
using simhost::JsonWriter;
using simhost::TextBuffer;

std::string Written(JsonPlace place, const std::function<void(JsonWriter&)>& write) {
    TextBuffer text;
    JsonWriter out(text, place);
    write(out);
    return std::string(text.view());
}

// Every number in the form nlohmann-json gives it, which the traces written before had: the
// shortcut for whole numbers included.
TEST(JsonWriter, NumbersAreWrittenAsNlohmannJsonWritesThem) {
    const double numbers[] = {0.0,
                              -0.0,
                              100.0,
                              -250.0,
                              64.0,
                              0.03125,
                              0.1,
                              2.6,
                              96.15384615384616,
                              -2.5e-7,
                              123456789012345.0,
                              999999999999999.0,
                              1e15,
                              -1e15,
                              9007199254740993.0,
                              1e20,
                              1e300,
                              std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    for (const double number : numbers) {
        EXPECT_EQ(Written(JsonPlace::Anywhere, [&](JsonWriter& out) { out.Number(number); }),
                  Json(number).dump())
            << number;
    }
    EXPECT_EQ(Written(JsonPlace::Anywhere,
                      [](JsonWriter& out) {
                          out.Integer(INT64_MIN).Raw(",").Count(UINT64_MAX).Raw(",").Integer(-7);
                      }),
              "-9223372036854775808,18446744073709551615,-7");
}

// Whole numbers are written digit pair by digit pair: every length, each side of every power of
// ten, and the ends of the integer types.
TEST(JsonWriter, WholeNumbersOfEveryLengthKeepTheirDigits) {
    std::vector<uint64_t> counts = {0, UINT64_MAX};
    for (uint64_t power = 1; power <= UINT64_MAX / 10; power *= 10) {
        counts.insert(counts.end(), {power - 1, power, power + 1, 10 * power - 1});
        counts.push_back(power * 10);
    }
    for (const uint64_t count : counts) {
        EXPECT_EQ(Written(JsonPlace::Anywhere, [&](JsonWriter& out) { out.Count(count); }),
                  std::to_string(count));
        if (count > static_cast<uint64_t>(INT64_MAX))
            continue;
        const auto integer = static_cast<int64_t>(count);
        for (const int64_t signed_ : {integer, -integer}) {
            EXPECT_EQ(Written(JsonPlace::Anywhere, [&](JsonWriter& out) { out.Integer(signed_); }),
                      std::to_string(signed_));
            const auto number = static_cast<double>(signed_);
            EXPECT_EQ(Written(JsonPlace::Anywhere, [&](JsonWriter& out) { out.Number(number); }),
                      Json(number).dump())
                << signed_;
        }
    }
    EXPECT_EQ(Written(JsonPlace::Anywhere, [](JsonWriter& out) { out.Integer(INT64_MAX); }),
              "9223372036854775807");
}

// Text is judged plain eight bytes at a time: a byte that needs quoting, or is not ASCII, is
// found wherever it falls in a word or in the bytes left over, beside the plain bytes nearest it
// (a space, "~"); DEL, the first byte past them, is written as it is either way.
TEST(JsonWriter, ABytePlainTextCannotHoldIsFoundAtEveryPlace) {
    const std::string plain = " ~ab cd~ efgh~ ij ~k";
    const char* const kNotPlain[] = {"\"", "\\", "<", "\x01", "\x1f", "\x7f", "\x80", "\xc3\xa9"};
    for (const std::string notPlain : kNotPlain) {
        for (size_t at = 0; at <= plain.size(); ++at) {
            const std::string text = plain.substr(0, at) + notPlain + plain.substr(at);
            for (const JsonPlace place : {JsonPlace::Anywhere, JsonPlace::ScriptElement}) {
                const std::string written =
                    Written(place, [&](JsonWriter& out) { out.String(text); });
                std::string expected = simhost::JsonText(Json(text));
                if (place == JsonPlace::ScriptElement && notPlain == "<")
                    expected.replace(expected.find('<'), 1, "\\u003c");
                EXPECT_EQ(written, expected) << at;
            }
        }
    }
}

struct TextCase {
    const char* name;
    std::string text;
    std::string reads; // what a reader finds
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class QuotedText : public ::testing::TestWithParam<TextCase> {};

// Text reads back as it was, bytes that are not UTF-8 as U+FFFD; in a page no "<" can end the
// script element that holds the data. The writer and JsonString quote alike, and as a whole
// document written by nlohmann-json holds the string, so that a string reads the same in every
// JSON simhost writes.
TEST_P(QuotedText, ReadsBackAndCannotEndTheScriptElement) {
    const TextCase& c = GetParam();
    for (const JsonPlace place : {JsonPlace::Anywhere, JsonPlace::ScriptElement}) {
        const std::string written = Written(place, [&](JsonWriter& out) { out.String(c.text); });
        const Json read = Json::parse(written, nullptr, false);
        ASSERT_TRUE(read.is_string()) << written;
        EXPECT_EQ(read.get<std::string>(), c.reads) << written;
        EXPECT_EQ(simhost::JsonString(c.text, place), written);
        if (place == JsonPlace::ScriptElement) {
            EXPECT_EQ(written.find('<'), std::string::npos) << written;
        } else {
            EXPECT_EQ(written, simhost::JsonText(Json(c.text)));
        }
    }
}

// A whole document bound for a page's script element (the comparison's page): no "<" is left to
// end the element or open a comment, and the document reads back as it was.
TEST(JsonForScriptElement, WritesEveryLessThanSignEscapedAndReadsBackTheSame) {
    const Json document = {{"</script>", "<!--x"}, {"a", {"b<c", 1}}};

    const std::string safe = simhost::JsonForScriptElement(simhost::JsonText(document));

    EXPECT_EQ(safe, R"({"\u003c/script>":"\u003c!--x","a":["b\u003cc",1]})");
    simhost::JsonError error;
    EXPECT_EQ(simhost::ParseJsonDocument(safe, error), document) << safe;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuotedText,
    ::testing::Values(TextCase{"Plain", "art 'path 12'", "art 'path 12'"},
                      TextCase{"Empty", "", ""},
                      TextCase{"QuotesAndBackslash", "say \"a\\b\"", "say \"a\\b\""},
                      TextCase{"ControlCharacters", std::string("a\tb\nc\x01\x1b", 7),
                               std::string("a\tb\nc\x01\x1b", 7)},
                      TextCase{"Markup", "</script><!--", "</script><!--"},
                      TextCase{"MarkupQuoted", "\"<b>\"", "\"<b>\""},
                      TextCase{"Delete", "a\x7F", "a\x7F"},
                      TextCase{"Utf8", "caf\xC3\xA9", "caf\xC3\xA9"},
                      TextCase{"NotUtf8",
                               "a\xFF"
                               "b",
                               "a\xEF\xBF\xBD"
                               "b"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace simhost_self
