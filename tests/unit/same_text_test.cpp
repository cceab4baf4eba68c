// The one comparison of the host's names, in both its forms: a name is equal only to the same
// bytes, neither a prefix of it nor a text that begins with it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "host/same_text.h"

namespace {

struct TextCase {
    const char* text;
    const char* name;
    bool same;
};

const TextCase kTextCases[] = {
    {"AI Menu", "AI Menu", true},   {"", "", true},
    {"AI Men", "AI Menu", false},   // a prefix of the name
    {"AI Menu ", "AI Menu", false}, // the name and more
    {"AI Menv", "AI Menu", false},  // the same length, the last byte differs
    {"BI Menu", "AI Menu", false},  // the first byte differs
    {"ai menu", "AI Menu", false},  // case counts
    {"AI Tool", "AI Menu", false},  // another name of the same length
    {"", "AI Menu", false},         {"AI Menu", "", false},
};

TEST(SameText, BothFormsAnswerAlikeForEveryPair) {
    for (const TextCase& row : kTextCases) {
        SCOPED_TRACE(std::string("\"") + row.text + "\" / \"" + row.name + "\"");
        EXPECT_EQ(ai::SameText(row.text, std::string_view(row.name)), row.same);
        EXPECT_EQ(ai::SameText(std::string_view(row.text), std::string_view(row.name)), row.same);
        // Either way round: the unmeasured text may be the longer or the shorter.
        EXPECT_EQ(ai::SameText(row.name, std::string_view(row.text)), row.same);
    }
}

// The unmeasured text is read up to its NUL and no further, however long the name: a buffer of
// exactly its size (AddressSanitizer reports a read past it).
TEST(SameText, AnUnmeasuredTextIsNotReadPastItsNul) {
    const std::unique_ptr<char[]> text(new char[3]{'S', 'P', '\0'});
    EXPECT_FALSE(ai::SameText(text.get(), std::string_view("SP Interface")));
    EXPECT_TRUE(ai::SameText(text.get(), std::string_view("SP")));
}

} // namespace
