// Whole documents through the JSON layer: written with their members in the order they were set
// and with any bytes a module passed made valid, read back with the reader's numbers and places.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "simhost/json/json_document.h"
#include "simhost/json/json_string.h"

namespace {

using simhost::Json;
using simhost::JsonError;
using simhost::JsonString;
using simhost::JsonText;
using simhost::ParseJsonDocument;

TEST(JsonDocument, WritesMembersInTheOrderSetCompactOrIndented) {
    const Json document = {{"zeta", 1}, {"alpha", Json::array({true, nullptr})}, {"mid", 2.5}};

    EXPECT_EQ(JsonText(document), R"({"zeta":1,"alpha":[true,null],"mid":2.5})");
    EXPECT_EQ(JsonText(document, 2),
              "{\n  \"zeta\": 1,\n  \"alpha\": [\n    true,\n    null\n  ],\n  \"mid\": 2.5\n}");
}

// Whatever bytes a module passes become valid JSON: each byte that is not UTF-8 one U+FFFD,
// control characters escaped, UTF-8 kept as it is.
TEST(JsonDocument, WritesAnyBytesAsValidText) {
    const std::string bytes = std::string("a\"b\\c\b\f\n\r\t\x01\x1F") + "\xFF" + "\xC3\xA9";

    EXPECT_EQ(JsonString(bytes),
              "\"a\\\"b\\\\c\\b\\f\\n\\r\\t\\u0001\\u001f\xEF\xBF\xBD\xC3\xA9\"");
    EXPECT_EQ(JsonText(Json{{"text", bytes}}), "{\"text\":" + JsonString(bytes) + "}");
}

TEST(JsonDocument, ReadsBackWhatWasWritten) {
    const std::string text =
        R"({"zeta":{"list":[1,-2,3.5,"\u00e9",null,false]},"alpha":18446744073709551615})";
    JsonError error;
    const std::optional<Json> document = ParseJsonDocument(text, error);
    ASSERT_TRUE(document) << error.what;

    EXPECT_EQ(JsonText(*document),
              R"({"zeta":{"list":[1,-2,3.5,"é",null,false]},"alpha":18446744073709551615})");
    // Whole numbers from 0 are unsigned, as the library holds them; below 0 signed.
    EXPECT_TRUE((*document)["zeta"]["list"][0].is_number_unsigned());
    EXPECT_TRUE((*document)["zeta"]["list"][1].is_number_integer());
    EXPECT_FALSE((*document)["zeta"]["list"][1].is_number_unsigned());
    EXPECT_EQ((*document)["alpha"].get<uint64_t>(), UINT64_MAX);
}

TEST(JsonDocument, ReadsZeroAsUnsignedAndKeepsTheLastOfAKeyGivenTwice) {
    JsonError error;
    const std::optional<Json> document = ParseJsonDocument(R"({"n": 0, "k": 1, "k": 2})", error);
    ASSERT_TRUE(document) << error.what;

    EXPECT_TRUE((*document)["n"].is_number_unsigned());
    EXPECT_EQ(JsonText(*document), R"({"n":0,"k":2})");
}

TEST(JsonDocument, RefusesTextThatIsNotJsonSayingWhere) {
    JsonError error;

    EXPECT_FALSE(ParseJsonDocument("{\"a\": [1,\n  2 3]}", error));
    EXPECT_EQ(error.line, 2u);
    EXPECT_EQ(error.column, 5u);
    EXPECT_EQ(error.what, "expected ',' or ']' after an element, found '3'");
}

} // namespace
