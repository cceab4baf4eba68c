// The host's prediction of the fit, by which the product checks judge a module: named cases with
// their arithmetic worked by hand.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "simhost/product/fit_oracle.h"

namespace simhost_self {
namespace {

using simhost::Document;
using simhost::View;

struct OracleCase {
    const char* name;
    std::function<void(Document&, View&)> build;
    std::optional<simhost::FailedQuery> failed;
    bool viewStays;
    RealPoint center;
    bool margin;
    double zoom;
    double zoomRequested; // differs from zoom when the host holds it at a limit

    friend void PrintTo(const OracleCase& c, std::ostream* out) { *out << c.name; }
};

View Window(int32_t width, int32_t height) {
    View view;
    view.width = width;
    view.height = height;
    return view;
}

// 200 x 100 units about (50, 30): min(780 / 200, 580 / 100) = 3.9 when nothing fails.
void OnePath(Document& d, View&) {
    d.Select(d.AddPath("path", {-50, 80, 150, -20}));
}

// Every case is seen at zoom 1 centred on the origin, 800 x 600 units unless it says otherwise,
// where artwork x maps to x + 400 and y to 300 - y; the visible area less the margin is
// 780 x 580 artwork units.
const OracleCase kOracleCases[] = {
    // 200 x 100: min(780 / 200, 580 / 100) = 3.9.
    {"OnePath",
     [](Document& d, View&) {
         d.Select(d.AddPath("path", {-50, 80, 150, -20}));
     },
     std::nullopt,
     false,
     {50, 30},
     true,
     3.9,
     3.9},
    // Only the clipping path counts, not the bounds the host gives the whole group:
    // 300 x 200, min(2.6, 2.9).
    {"ClippingGroupByItsPath",
     [](Document& d, View&) {
         simhost::Art& clip = d.AddClipGroup("clip");
         clip.bounds = RealRect{-5000, 5000, 5000, -5000};
         d.AddClipPath("mask", {100, 300, 400, 100}, clip);
         d.AddPath("hidden", {-5000, 5000, 5000, -5000}, &clip);
         d.Select(clip);
     },
     std::nullopt,
     false,
     {250, 200},
     true,
     2.6,
     2.6},
    // A text frame clips as a path does: only it counts, as in ClippingGroupByItsPath.
    {"ClippingGroupByItsTextFrame",
     [](Document& d, View&) {
         simhost::Art& clip = d.AddClipGroup("clip");
         clip.bounds = RealRect{-5000, 5000, 5000, -5000};
         d.AddClipPath("mask", {100, 300, 400, 100}, clip, kArtTypeTextFrame);
         d.AddPath("hidden", {-5000, 5000, 5000, -5000}, &clip);
         d.Select(clip);
     },
     std::nullopt,
     false,
     {250, 200},
     true,
     2.6,
     2.6},
    // A plain group holding a clipping group is walked member by member, and the clipping group
    // in it counts its clipping path alone: [-400, -300] x [-200, -100] with [0, 100] x
    // [100, 200] is 500 x 400 about (-150, 0), min(780 / 500, 580 / 400) = 1.45.
    {"PlainGroupWalksTheClippingGroupInIt",
     [](Document& d, View&) {
         simhost::Art& group = d.AddGroup("group");
         d.AddPath("member", {-400, -100, -300, -200}, &group);
         simhost::Art& clip = d.AddClipGroup("clip", &group);
         clip.bounds = RealRect{-5000, 5000, 5000, -5000};
         d.AddClipPath("mask", {0, 200, 100, 100}, clip);
         d.AddPath("hidden", {-5000, 5000, 5000, -5000}, &clip);
         d.Select(group);
     },
     std::nullopt,
     false,
     {-150, 0},
     true,
     1.45,
     1.45},
    // 20 units across is no room for the margin, however tall the window: fitted whole,
    // min(20 / 200, 600 / 100) = 0.1.
    {"NarrowWindowHasNoMargin",
     [](Document& d, View& v) {
         v = Window(20, 600);
         OnePath(d, v);
     },
     std::nullopt,
     false,
     {50, 30},
     false,
     0.1,
     0.1},
    // Seen at zoom 2 the visible area less the margin is 390 x 290 artwork units, the factor
    // min(390 / 200, 290 / 100) = 1.95, and it multiplies the zoom read: 3.9.
    {"FactorMultipliesTheZoomRead",
     [](Document& d, View& v) {
         v.zoom = 2;
         OnePath(d, v);
     },
     std::nullopt,
     false,
     {50, 30},
     true,
     3.9,
     3.9},
    // A window of no height has nothing to fit into: centred, the zoom stays.
    {"WindowOfNoHeightLeavesTheZoom",
     [](Document& d, View& v) {
         v = Window(800, 0);
         OnePath(d, v);
     },
     std::nullopt,
     false,
     {50, 30},
     false,
     1.0,
     0.0},
    // The union of [0, 100] x [0, 100] and [300, 400] x [200, 300], not the mean of centres:
    // 400 x 300, min(1.95, 1.9333...).
    {"UnionOfTwoPaths",
     [](Document& d, View&) {
         d.Select(d.AddPath("first", {0, 100, 100, 0}));
         d.Select(d.AddPath("second", {300, 300, 400, 200}));
     },
     std::nullopt,
     false,
     {200, 150},
     true,
     580.0 / 300.0,
     580.0 / 300.0},
    // An empty group measures as nothing: the path alone (100 x 50) decides.
    {"EmptyGroupCountsForNothing",
     [](Document& d, View&) {
         d.Select(d.AddGroup("empty"));
         d.Select(d.AddPath("path", {1000, 1050, 1100, 1000}));
     },
     std::nullopt,
     false,
     {1050, 1025},
     true,
     7.8,
     7.8},
    {"OnlyAnEmptyGroupLeavesTheView",
     [](Document& d, View&) { d.Select(d.AddGroup("empty")); },
     std::nullopt,
     true,
     {0, 0},
     false,
     1.0,
     1.0},
    // The first path's bounds query fails: the second alone (100 x 100) decides, min(7.8, 5.8).
    {"FailedBoundsQueryCountsForNothing",
     [](Document& d, View&) {
         d.Select(d.AddPath("failed", {-3000, -2000, -2000, -3000}));
         d.Select(d.AddPath("counted", {500, 600, 600, 500}));
     },
     simhost::FailedQuery{"ArtGetBounds", 1},
     false,
     {550, 550},
     true,
     5.8,
     5.8},
    {"FailedMappingOfTheOnlyObjectLeavesTheView",
     [](Document& d, View&) {
         d.Select(d.AddPath("path", {0, 10, 10, 0}));
     },
     simhost::FailedQuery{"ViewMapRectToView", 1},
     true,
     {0, 0},
     false,
     1.0,
     1.0},
    // Nothing is set from a failed query's outputs. The selection unread: nothing to fit.
    {"FailedSelectionQueryLeavesTheView",
     OnePath,
     simhost::FailedQuery{"MatchingFindArt", 1},
     true,
     {0, 0},
     false,
     1.0,
     1.0},
    // Its type unread, the clipping group is measured whole by its plain bounds, 10000 units
    // square: min(780, 580) / 10000.
    {"FailedTypeQueryMeasuresAGroupWhole",
     [](Document& d, View&) {
         simhost::Art& clip = d.AddClipGroup("clip");
         clip.bounds = RealRect{-5000, 5000, 5000, -5000};
         d.AddClipPath("mask", {100, 300, 400, 100}, clip);
         d.Select(clip);
     },
     simhost::FailedQuery{"ArtGetType", 1},
     false,
     {0, 0},
     true,
     0.058,
     0.058},
    // The first clipping path's attributes unread, it is no clipping path: the second alone
    // (100 x 100) decides, min(7.8, 5.8).
    {"FailedAttributeQueryIsNoClippingPath",
     [](Document& d, View&) {
         simhost::Art& clip = d.AddClipGroup("clip");
         d.AddClipPath("mask", {100, 300, 400, 100}, clip);
         d.AddClipPath("second mask", {0, 100, 100, 0}, clip);
         d.Select(clip);
     },
     simhost::FailedQuery{"ArtGetAttributes", 1},
     false,
     {50, 50},
     true,
     5.8,
     5.8},
    // The visible area unread: centred on the path, the zoom stays.
    {"FailedVisibleAreaQueryLeavesTheZoom",
     OnePath,
     simhost::FailedQuery{"ViewGetBounds", 1},
     false,
     {50, 30},
     false,
     1.0,
     1.0},
    // The visible area's size in view units unread: fitted whole, min(800 / 200, 600 / 100).
    {"FailedFrameMappingFitsWithoutTheMargin",
     OnePath,
     simhost::FailedQuery{"ViewMapRectToViewAlt", 1},
     false,
     {50, 30},
     false,
     4.0,
     4.0},
    {"FailedMarginMappingLeavesTheZoom",
     OnePath,
     simhost::FailedQuery{"ViewMapRectToArtworkAlt", 1},
     false,
     {50, 30},
     true,
     1.0,
     1.0},
    {"FailedSizeMappingLeavesTheZoom",
     OnePath,
     simhost::FailedQuery{"ViewMapRectToArtworkAlt", 2},
     false,
     {50, 30},
     true,
     1.0,
     1.0},
    {"FailedZoomQueryLeavesTheZoom",
     OnePath,
     simhost::FailedQuery{"ViewGetZoom", 1},
     false,
     {50, 30},
     true,
     1.0,
     1.0},
    // 20 x 20 units: no margin; min(20 / 200, 20 / 100) = 0.1.
    {"TwentyUnitWindowHasNoMargin",
     [](Document& d, View& v) {
         v = Window(20, 20);
         d.Select(d.AddPath("path", {0, 100, 200, 0}));
     },
     std::nullopt,
     false,
     {100, 50},
     false,
     0.1,
     0.1},
    // 21 x 21 units: the margin leaves 1 x 1; 1 / 200 = 0.005, held at the smallest zoom 1/32.
    {"TwentyOneUnitWindowHasTheMargin",
     [](Document& d, View& v) {
         v = Window(21, 21);
         d.Select(d.AddPath("path", {0, 100, 200, 0}));
     },
     std::nullopt,
     false,
     {100.5, 50},
     true,
     1.0 / 32,
     0.005},
    // A point: centred, the zoom stays.
    {"PointLeavesTheZoom",
     [](Document& d, View&) {
         d.Select(d.AddPath("point", {250, 250, 250, 250}));
     },
     std::nullopt,
     false,
     {250, 250},
     true,
     1.0,
     1.0},
    // Half a unit wide maps to one view unit: 780 / 1, held at the largest zoom 64.
    {"TinySelectionHeldAtTheLargestZoom",
     [](Document& d, View&) {
         d.Select(d.AddPath("speck", {10, 10.5, 10.5, 10}));
     },
     std::nullopt,
     false,
     {10.5, 10},
     true,
     64.0,
     780.0},
};

class FitOracle : public testing::TestWithParam<OracleCase> {};

TEST_P(FitOracle, PredictsTheViewTheFitMustLeave) {
    const OracleCase& c = GetParam();
    Document document;
    View view;
    c.build(document, view);

    const simhost::PredictedFit fit = simhost::PredictFit(document, view, c.failed);

    EXPECT_EQ(fit.viewStays, c.viewStays) << simhost::DescribePrediction(fit);
    EXPECT_DOUBLE_EQ(fit.center.h, c.center.h);
    EXPECT_DOUBLE_EQ(fit.center.v, c.center.v);
    EXPECT_DOUBLE_EQ(fit.zoom, c.zoom);
    if (c.viewStays)
        return;
    EXPECT_EQ(fit.margin, c.margin);
    if (fit.zoomStays)
        return;
    EXPECT_DOUBLE_EQ(fit.zoomRequested, c.zoomRequested);
}

INSTANTIATE_TEST_SUITE_P(Cases, FitOracle, testing::ValuesIn(kOracleCases),
                         [](const testing::TestParamInfo<OracleCase>& info) {
                             return std::string(info.param.name);
                         });

// What a failed fit's report says the prediction was, word for word: every way the view or the
// zoom comes to stay, the margin's three cases, and a zoom the host holds at its limit.
TEST(FitOracleDescription, SaysWhatWasCountedFittedAndAsked) {
    const std::string onePath =
        "1 of 1 targeted object counted; union [350, 220, 550, 320] in view units, 200 x 100 "
        "artwork units; visible area 800 x 600 view units, ";
    const std::string lessMargin =
        "over 20 both ways, so fitted less the 10-unit margin to 780 x 580 artwork units";
    struct DescriptionCase {
        const char* name;
        std::function<void(Document&, View&)> build;
        std::optional<simhost::FailedQuery> failed;
        std::string text;
    };
    const DescriptionCase cases[] = {
        {"fitted", OnePath, std::nullopt, onePath + lessMargin + "; zoom asked 3.9"},
        {"selection query failed", OnePath, simhost::FailedQuery{"MatchingFindArt", 1},
         "the selection query (MatchingFindArt) failed: the view stays"},
        {"nothing counts", [](Document& d, View&) { d.Select(d.AddGroup("empty group")); },
         std::nullopt, "1 object targeted, none with a measurement that counts: the view stays"},
        {"one of two counts",
         [](Document& d, View&) {
             d.Select(d.AddPath("failing", {-50, 80, 150, -20}));
             d.Select(d.AddPath("tiny", {1000, 1000, 1001, 999}));
         },
         simhost::FailedQuery{"ArtGetBounds", 1},
         "1 of 2 targeted objects counted; union [1400, -700, 1401, -699] in view units, 1 x 1 "
         "artwork units; visible area 800 x 600 view units, " +
             lessMargin + "; zoom asked 580, held by the host at its limit 64"},
        {"window of 20 units",
         [](Document& d, View& v) {
             v = Window(20, 20);
             OnePath(d, v);
         },
         std::nullopt,
         "1 of 1 targeted object counted; union [-40, -70, 160, 30] in view units, 200 x 100 "
         "artwork units; visible area 20 x 20 view units, 20 or less in a direction, so fitted "
         "whole (no margin) to 20 x 20 artwork units; zoom asked 0.1"},
        {"frame unknown", OnePath, simhost::FailedQuery{"ViewMapRectToViewAlt", 1},
         onePath + "not known (ViewMapRectToViewAlt failed), so fitted whole (no margin) to 800 x "
                   "600 artwork units; zoom asked 4"},
        {"zoom unread", OnePath, simhost::FailedQuery{"ViewGetZoom", 1},
         onePath + lessMargin + "; the zoom's query (ViewGetZoom) failed, so the zoom stays"},
        {"a point",
         [](Document& d, View&) {
             d.Select(d.AddPath("point", {250, 250, 250, 250}));
         },
         std::nullopt,
         "1 of 1 targeted object counted; union [650, 50, 650, 50] in view units, 0 x 0 artwork "
         "units; visible area 800 x 600 view units, " +
             lessMargin + "; nothing to scale by, so the zoom stays"},
    };
    for (const DescriptionCase& c : cases) {
        Document document;
        View view;
        c.build(document, view);
        EXPECT_EQ(simhost::DescribePrediction(simhost::PredictFit(document, view, c.failed)),
                  c.text)
            << c.name;
    }
}

} // namespace
} // namespace simhost_self
