// The fit-view command on documents of plain paths, case by case: where the view ends up, how
// far it zooms and which view operations it takes to get there.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/protocol/view_fitting/fit_session.h"

namespace viewfit_testing {
namespace {

struct ViewSetup {
    int32_t width = 800;
    int32_t height = 600;
    double zoom = 1.0;
    RealPoint center{0.0, 0.0};
};

struct GeometryCase {
    const char* name;
    ViewSetup view;
    std::vector<RealRect> selected;
    std::vector<RealRect> notSelected;
    // Unset: the view is not to be touched at all.
    std::optional<RealPoint> center;
    // Unset: the zoom stays as it is. Otherwise the zoom asked of the host.
    std::optional<double> zoom;
    // The visible area is narrowed by the margin, which costs one more conversion.
    bool margin = true;

    friend void PrintTo(const GeometryCase& c, std::ostream* out) { *out << c.name; }
};

// With the default view (800 x 600 units, zoom 1, centred on the origin) one view unit is one
// artwork unit, the visible area less the margin is 780 x 580, and every conversion is exact.
const GeometryCase kCases[] = {
    {"NothingTargeted", {}, {}, {{0, 100, 200, 0}}, std::nullopt, std::nullopt},
    {"OnePath", {}, {{0, 100, 200, 0}}, {}, RealPoint{100, 50}, 780.0 / 200.0},
    // The old zoom is the base of the new one: 390 x 290 artwork units visible less the margin.
    {"OnePathFromAnotherView",
     {800, 600, 2.0, {100, -50}},
     {{0, 100, 200, 0}},
     {},
     RealPoint{100, 50},
     390.0 / 200.0 * 2.0},
    // The centre of the covering rectangle, not the mean of the objects' centres (522.5).
    {"FarApart",
     {},
     {{0, 100, 100, 0}, {990, 1000, 1000, 990}},
     {{5000, 5000, 6000, 4000}},
     RealPoint{500, 500},
     580.0 / 1000.0},
    {"Point", {}, {{50, 50, 50, 50}}, {}, RealPoint{50, 50}, std::nullopt},
    {"HorizontalLine", {}, {{0, 20, 200, 20}}, {}, RealPoint{100, 20}, 780.0 / 200.0},
    {"VerticalLine", {}, {{10, 0, 10, -300}}, {}, RealPoint{10, -150}, 580.0 / 300.0},
    {"EqualRatios", {}, {{0, 290, 390, 0}}, {}, RealPoint{195, 145}, 2.0},
    // Exactly 20 units: the whole visible area counts.
    {"ViewOf20Units",
     {20, 20, 1.0, {0, 0}},
     {{0, 100, 200, 0}},
     {},
     RealPoint{100, 50},
     0.1,
     false},
    // 21 units: the margin leaves 1 x 1. Centred on a half unit so that conversions stay exact.
    {"ViewOf21Units",
     {21, 21, 1.0, {0.5, 0.5}},
     {{0, 100, 200, 0}},
     {},
     RealPoint{100, 50},
     1.0 / 200.0},
    {"ZeroWidthView",
     {0, 600, 1.0, {0, 0}},
     {{0, 100, 200, 0}},
     {},
     RealPoint{100, 50},
     std::nullopt,
     false},
    {"ZeroHeightView",
     {800, 0, 1.0, {0, 0}},
     {{0, 100, 200, 0}},
     {},
     RealPoint{100, 50},
     std::nullopt,
     false},
};

class FitViewGeometry : public FitSession, public testing::WithParamInterface<GeometryCase> {};

std::vector<std::string> ExpectedViewOperations(const GeometryCase& c) {
    if (!c.center)
        return {};
    std::vector<std::string> operations(c.selected.size(), "ViewMapRectToView");
    operations.push_back("ViewGetBounds");
    operations.push_back("ViewMapRectToViewAlt");
    if (c.margin)
        operations.push_back("ViewMapRectToArtworkAlt");
    for (const char* operation :
         {"ViewMapRectToArtworkAlt", "ViewMapRectToArtwork", "ViewSetCenter", "ViewGetZoom"})
        operations.push_back(operation);
    if (c.zoom)
        operations.push_back("ViewSetZoom");
    return operations;
}

TEST_P(FitViewGeometry, CentresAndZoomsOnTheSelection) {
    const GeometryCase& c = GetParam();
    simhost::View& view = host.view();
    view.width = c.view.width;
    view.height = c.view.height;
    view.zoom = c.view.zoom;
    view.center = c.view.center;
    // Requests are read before clamping; keep even the extreme ones unclamped for the record.
    view.minZoom = 1e-9;
    int index = 0;
    for (const RealRect& bounds : c.selected)
        host.document().Select(host.document().AddPath("s" + std::to_string(index++), bounds));
    for (const RealRect& bounds : c.notSelected)
        host.document().AddPath("n" + std::to_string(index++), bounds);

    EXPECT_EQ(ChooseFit(), 0);

    EXPECT_EQ(OperationsOf(kViewSuite), ExpectedViewOperations(c));
    if (c.center) {
        ASSERT_EQ(view.centersSet.size(), 1u);
        EXPECT_DOUBLE_EQ(view.centersSet[0].h, c.center->h);
        EXPECT_DOUBLE_EQ(view.centersSet[0].v, c.center->v);
    } else {
        EXPECT_TRUE(view.centersSet.empty());
    }
    if (c.zoom) {
        ASSERT_EQ(view.zoomsRequested.size(), 1u);
        EXPECT_DOUBLE_EQ(view.zoomsRequested[0], *c.zoom);
    } else {
        EXPECT_TRUE(view.zoomsRequested.empty());
        EXPECT_EQ(view.zoom, c.view.zoom);
    }
    // The view changes only once everything has been measured.
    const uint64_t lastMeasure =
        LastSequenceOf({"MatchingFindArt", "ArtGetType", "ArtGetBounds", "ViewMapRectToView"});
    if (c.center) {
        EXPECT_GT(FirstSequenceOf("ViewSetCenter"), lastMeasure);
    }
    EXPECT_EQ(host.log().CountOf("MatchingFindArt"), 1u);
    EXPECT_EQ(host.liveArtLists(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, FitViewGeometry, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<GeometryCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace viewfit_testing
