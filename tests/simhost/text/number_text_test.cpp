// Numbers as simhost prints them: the shortest text that reads back as the very same double, so
// that coordinates far from the origin keep the digits that tell them apart.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <utility>

#include "simhost/text/number_text.h"

namespace simhost_self {
namespace {

struct NumberCase {
    const char* label;
    double value;
    const char* shown;
};

void PrintTo(const NumberCase& c, std::ostream* out) {
    *out << c.label;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

const NumberCase kNumberCases[] = {
    {"WholeNumber", 250, "250"},
    {"OneDecimal", 2.6, "2.6"},
    {"NotExactInBinary", 0.1, "0.1"},
    {"EveryDigitOfAQuotient", 1250.0 / 13, "96.15384615384616"},
    {"TwoToThe25th", 3.3554432e7, "33554432"},
    {"HalfPastTwoToThe25th", 33554432.5, "33554432.5"},
    // Six significant digits would show both of these, and the one above, as 3.35544e+07.
    {"NextDoubleAfterTwoToThe25th", std::nextafter(3.3554432e7, kInfinity), "33554432.00000001"},
    {"NegativeZero", -0.0, "-0"},
    {"SmallestSubnormal", std::numeric_limits<double>::denorm_min(), "5e-324"},
    {"SmallestNormal", DBL_MIN, "2.2250738585072014e-308"},
    {"Largest", DBL_MAX, "1.7976931348623157e+308"},
    {"Huge", 1e300, "1e+300"},
    {"TinyNegative", -1e-7, "-1e-07"},
};

class ShortestDecimalOf : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ShortestDecimalOf, IsTheShortestTextThatReadsBackAsTheSameDouble) {
    const NumberCase& c = GetParam();

    const std::string shown = simhost::ShortestDecimal(c.value);

    EXPECT_EQ(shown, c.shown);
    double readBack = std::nan("");
    const std::from_chars_result read =
        std::from_chars(shown.data(), shown.data() + shown.size(), readBack);
    ASSERT_EQ(read.ec, std::errc()) << shown;
    EXPECT_EQ(read.ptr, shown.data() + shown.size()) << shown;
    // Bit for bit, so that the sign of zero counts too.
    EXPECT_EQ(std::bit_cast<uint64_t>(readBack), std::bit_cast<uint64_t>(c.value))
        << shown << " read back as " << readBack;
}

INSTANTIATE_TEST_SUITE_P(Cases, ShortestDecimalOf, ::testing::ValuesIn(kNumberCases),
                         [](const ::testing::TestParamInfo<NumberCase>& info) {
                             return info.param.label;
                         });

TEST(ShortestDecimal, NamesWhatIsNotFinite) {
    EXPECT_EQ(simhost::ShortestDecimal(kInfinity), "inf");
    EXPECT_EQ(simhost::ShortestDecimal(-kInfinity), "-inf");
    EXPECT_EQ(simhost::ShortestDecimal(std::nan("")), "nan");
    EXPECT_EQ(simhost::ShortestDecimal(-std::nan("")), "nan");
}

// Limits as the help and the messages show them: what a person typed, never a neighbour's digits
// nor an exponent for a round number (ShortestDecimal writes 100000 as 1e+05).
TEST(SecondsText, ShowsLimitsAsTypedAndTimesToSixDigits) {
    const std::pair<double, const char*> cases[] = {
        {60, "60"},       {0.1, "0.1"},    {2.5, "2.5"},          {3600, "3600"},
        {86400, "86400"}, {1e5, "100000"}, {1.0 / 3, "0.333333"}, {0.0, "0"},
    };
    for (const auto& [seconds, shown] : cases)
        EXPECT_EQ(simhost::SecondsText(seconds), shown) << seconds;
}

// Times in the reports and coordinates in pictures: the same places on every row, rounded, and
// whole however large the number (a buffer sized for small numbers would cut it short).
TEST(FixedDecimal, ShowsTheSamePlacesOnEveryRowAndEveryDigitOfALargeNumber) {
    const std::tuple<double, int, std::string> cases[] = {
        {0.0, 2, "0.00"},
        {1.0 / 3, 2, "0.33"},
        {2.0 / 3, 3, "0.667"},
        {12.5, 0, "12"},
        {-1.25, 1, "-1.2"},
        {1234567.0, 2, "1234567.00"},
        {1e20, 3, "100000000000000000000.000"},
        {0x1p70, 1, "1180591620717411303424.0"},
    };
    for (const auto& [value, places, shown] : cases)
        EXPECT_EQ(simhost::FixedDecimal(value, places), shown) << value << " to " << places;
}

} // namespace
} // namespace simhost_self
