// The view-rectangle union and the artwork-rectangle centre, case by case.
#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "snugview/rect_helpers.h"

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

struct UniteCase {
    const char* name;
    std::vector<IntRect> rects;
    IntRect expected;
    friend void PrintTo(const UniteCase& c, std::ostream* out) { *out << c.name; }
};

class UniteViewRectsTest : public testing::TestWithParam<UniteCase> {};

TEST_P(UniteViewRectsTest, CoversEveryRectangle) {
    const UniteCase& c = GetParam();
    const IntRect united = snugview::UniteViewRects(c.rects);
    EXPECT_EQ(united.left, c.expected.left);
    EXPECT_EQ(united.top, c.expected.top);
    EXPECT_EQ(united.right, c.expected.right);
    EXPECT_EQ(united.bottom, c.expected.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UniteViewRectsTest,
    testing::Values(
        UniteCase{"EmptyListIsAllZero", {}, {0, 0, 0, 0}},
        UniteCase{"SingleIsItself", {{3, -4, 5, 6}}, {3, -4, 5, 6}},
        UniteCase{"FarApartSpansTheGap", {{0, 0, 10, 10}, {100, 200, 110, 210}}, {0, 0, 110, 210}},
        UniteCase{"LaterOnesExtendEachSide",
                  {{10, 10, 20, 20}, {5, 12, 15, 18}, {12, 2, 14, 19}, {11, 11, 30, 40}},
                  {5, 2, 30, 40}},
        UniteCase{"ContainedOneChangesNothing", {{0, 0, 50, 50}, {10, 10, 20, 20}}, {0, 0, 50, 50}},
        // A signed comparison: an unsigned one would take the negatives as the largest values.
        UniteCase{"NegativeCoordinates", {{-5, -8, -1, -2}, {-20, -3, -10, 4}}, {-20, -8, -1, 4}},
        UniteCase{"ExtremesOfTheRange",
                  {{kMin, 0, 0, kMax}, {0, kMin, kMax, 0}},
                  {kMin, kMin, kMax, kMax}},
        // The first element is taken as it is, even when it is inside out.
        UniteCase{"InsideOutFirstIsKept", {{10, 10, 0, 0}}, {10, 10, 0, 0}},
        UniteCase{"InsideOutFirstThenNormal", {{10, 10, 0, 0}, {2, 3, 4, 5}}, {2, 3, 4, 5}}),
    [](const testing::TestParamInfo<UniteCase>& info) { return info.param.name; });

struct CenterCase {
    const char* name;
    RealRect rect;
    RealPoint expected;
    friend void PrintTo(const CenterCase& c, std::ostream* out) { *out << c.name; }
};

class RectCenterTest : public testing::TestWithParam<CenterCase> {};

// The exact form of the arithmetic matters, so the comparison is bit for bit.
TEST_P(RectCenterTest, IsTheMiddleInArtworkCoordinates) {
    const CenterCase& c = GetParam();
    const RealPoint center = snugview::RectCenter(c.rect);
    EXPECT_EQ(center.h, c.expected.h);
    EXPECT_EQ(center.v, c.expected.v);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectCenterTest,
    testing::Values(
        CenterCase{"Plain", {0.0, 100.0, 200.0, 0.0}, {100.0, 50.0}},
        CenterCase{"Offset", {10.0, 50.0, 30.0, 10.0}, {20.0, 30.0}},
        CenterCase{"Negative", {-30.0, -10.0, -10.0, -50.0}, {-20.0, -30.0}},
        CenterCase{"Point", {7.5, -2.5, 7.5, -2.5}, {7.5, -2.5}},
        // Top is the larger value; an upside-down rectangle still gives the same middle.
        CenterCase{"TopBelowBottom", {0.0, 0.0, 10.0, 20.0}, {5.0, 10.0}},
        // Results of the fixed form; the plain midpoint (a + b) / 2, or measuring from the other
        // edge, gives 0.39999999999999997 and -1.95 here.
        CenterCase{"FormOfTheArithmetic", {0.1, -0.9, 0.7, -3.0}, {0.4, -1.9500000000000002}},
        // (left + right) / 2 would overflow to infinity; the difference form does not.
        CenterCase{"HugeValuesStayFinite", {1e308, 1.6e308, 1.6e308, 1e308}, {1.3e308, 1.3e308}}),
    [](const testing::TestParamInfo<CenterCase>& info) { return info.param.name; });

} // namespace
