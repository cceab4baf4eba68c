// A module's bytes made printable: well-formed UTF-8 is kept, everything a console, XML or JSON
// would choke on is replaced or spelt out.
#include <gtest/gtest.h>

#include <string>

#include "simhost/text/printable_text.h"

namespace simhost_self {
namespace {

struct PrintableCase {
    const char* label;
    std::string bytes;
    std::string shown;
};

void PrintTo(const PrintableCase& c, std::ostream* out) {
    *out << c.label;
}

const std::string kReplacement = "\xEF\xBF\xBD";

const PrintableCase kPrintableCases[] = {
    {"PlainText", "fit the view", "fit the view"},
    {"TabKept", "a\tb", "a\tb"},
    {"NewlineSpeltOut", "a\nb", "a\\x0Ab"},
    {"EscapeSpeltOut", "\x1B[31m", "\\x1B[31m"},
    {"DeleteSpeltOut", "\x7F", "\\x7F"},
    {"C1ControlSpeltOut", "\xC2\x85", "\\u0085"},
    {"TwoAndFourByteCharactersKept", "\xC3\xA9 \xF0\x9F\x99\x82", "\xC3\xA9 \xF0\x9F\x99\x82"},
    {"LoneContinuationByte", "a\x80z", "a" + kReplacement + "z"},
    {"InvalidLeadByte", "\xFF\xFE", kReplacement + kReplacement},
    {"CutShortAtTheEnd", "ab\xE2\x82", "ab" + kReplacement + kReplacement},
    {"OverlongSlash", "\xC0\xAF", kReplacement + kReplacement},
    {"Surrogate", "\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
    {"BeyondUnicode", "\xF4\x90\x80\x80",
     kReplacement + kReplacement + kReplacement + kReplacement},
    {"NoncharacterXmlForbids", "\xEF\xBF\xBE", kReplacement},
};

class PrintableTextOf : public ::testing::TestWithParam<PrintableCase> {};

TEST_P(PrintableTextOf, KeepsUtf8AndReplacesTheRest) {
    const PrintableCase& c = GetParam();

    EXPECT_EQ(simhost::PrintableText(c.bytes), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintableTextOf, ::testing::ValuesIn(kPrintableCases),
                         [](const ::testing::TestParamInfo<PrintableCase>& info) {
                             return info.param.label;
                         });

} // namespace
} // namespace simhost_self
