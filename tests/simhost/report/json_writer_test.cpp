// The pieces of the session trace: values written as JSON text, objects numbered.
#include <limits>

#include "simhost/json/json_document.h"
#include <gtest/gtest.h>

#include "simhost/report/trace_json.h"

namespace simhost_self {
namespace {

using simhost::Json;
using simhost::JsonWriter;
using simhost::TextBuffer;

std::string Written(bool inPage, const std::function<void(JsonWriter&)>& write) {
    TextBuffer text;
    JsonWriter out(text, inPage);
    write(out);
    return std::string(text.view());
}

// Every number in the form nlohmann-json gives it, which the traces written before had: the
// shortcut for whole numbers included.
TEST(TraceJson, NumbersAreWrittenAsNlohmannJsonWritesThem) {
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
        EXPECT_EQ(Written(false, [&](JsonWriter& out) { out.Number(number); }), Json(number).dump())
            << number;
    }
    EXPECT_EQ(Written(false,
                      [](JsonWriter& out) {
                          out.Integer(INT64_MIN).Raw(",").Count(UINT64_MAX).Raw(",").Integer(-7);
                      }),
              "-9223372036854775808,18446744073709551615,-7");
}

struct TextCase {
    const char* name;
    std::string text;
    std::string reads; // what a reader finds
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class TraceText : public ::testing::TestWithParam<TextCase> {};

// Text reads back as it was, bytes that are not UTF-8 as U+FFFD; in a page no "<" can end the
// script element that holds the data.
TEST_P(TraceText, ReadsBackAndCannotEndTheScriptElement) {
    const TextCase& c = GetParam();
    for (const bool inPage : {false, true}) {
        const std::string written = Written(inPage, [&](JsonWriter& out) { out.String(c.text); });
        const Json read = Json::parse(written, nullptr, false);
        ASSERT_TRUE(read.is_string()) << written;
        EXPECT_EQ(read.get<std::string>(), c.reads) << written;
        if (inPage) {
            EXPECT_EQ(written.find('<'), std::string::npos) << written;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TraceText,
    ::testing::Values(TextCase{"Plain", "art 'path 12'", "art 'path 12'"},
                      TextCase{"Empty", "", ""},
                      TextCase{"QuotesAndBackslash", "say \"a\\b\"", "say \"a\\b\""},
                      TextCase{"ControlCharacters", std::string("a\tb\nc\x01\x1b", 7),
                               std::string("a\tb\nc\x01\x1b", 7)},
                      TextCase{"Markup", "</script><!--", "</script><!--"},
                      TextCase{"Utf8", "caf\xC3\xA9", "caf\xC3\xA9"},
                      TextCase{"NotUtf8",
                               "a\xFF"
                               "b",
                               "a\xEF\xBF\xBD"
                               "b"}),
    [](const auto& info) { return std::string(info.param.name); });

// Objects are numbered as the document was when the trace began: one added later has no number.
TEST(ArtNumbers, AreThoseOfTheDocumentAsItWas) {
    simhost::Document document;
    for (const char* name : {"a", "b", "c"})
        document.AddPath(name, {0, 10, 10, 0});
    const simhost::ArtIds ids(document);
    const simhost::Art& later = document.AddPath("later", {0, 1, 1, 0});
    EXPECT_EQ(ids.Of(document.topLevel()[2]->handle()), 3u);
    EXPECT_EQ(ids.Of(later.handle()), std::nullopt);
    EXPECT_EQ(ids.Of(nullptr), std::nullopt);
}

} // namespace
} // namespace simhost_self
