// Targeted groups of different shapes: which art is measured by which host operation, and where
// the view is centred as a result. A clipping group counts only with its direct clipping paths.
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/protocol/view_fitting/fit_session.h"

namespace viewfit_testing {
namespace {

using simhost::Art;
using simhost::Document;

// Clipped art that would pull the view far off if it were measured.
constexpr RealRect kHiddenArt{-1000, 1000, 1000, -1000};
// What a member answers to the wrong bounds query.
constexpr RealRect kWrongQuery{-500, 500, 500, -500};

// A clipping path whose transformed bounds (the ones that count) differ from its plain bounds.
Art& ClipPath(Document& document, const std::string& name, RealRect bounds, Art& clipGroup,
              int16_t type = kArtTypePath) {
    Art& path = document.AddClipPath(name, kWrongQuery, clipGroup, type);
    path.transformedBounds = bounds;
    return path;
}

// A member measured by its plain bounds; its transformed bounds would be wrong.
Art& PlainPath(Document& document, const std::string& name, RealRect bounds, Art* parent) {
    Art& path = document.AddPath(name, bounds, parent);
    path.transformedBounds = kWrongQuery;
    return path;
}

struct ShapeCase {
    const char* name;
    std::function<void(Document&)> build; // selects what the command is to fit
    std::optional<RealPoint> center;      // unset: the view is not touched
    std::vector<std::string> transformed; // art measured by ArtGetTransformedBounds, in order
    std::vector<std::string> plain;       // art measured by ArtGetBounds, in order
    std::vector<std::string> walked;      // groups whose members were visited, in order

    friend void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }
};

const ShapeCase kShapes[] = {
    {"NoClippingInside",
     [](Document& d) {
         Art& group = d.AddGroup("G");
         group.transformedBounds = RealRect{-10, 50, 50, -10};
         d.AddPath("a", {0, 10, 10, 0}, &group);
         d.AddPath("b", {20, 30, 30, 20}, &group);
         d.Select(group);
     },
     RealPoint{20, 20},
     {"G"},
     {},
     {}},
    {"ClippingGroup",
     [](Document& d) {
         Art& clip = d.AddClipGroup("C");
         ClipPath(d, "p", {0, 50, 100, 0}, clip);
         d.AddPath("hidden", kHiddenArt, &clip);
         d.Select(clip);
     },
     RealPoint{50, 25},
     {"p"},
     {},
     {"C"}},
    {"SeveralClippingPaths",
     [](Document& d) {
         Art& clip = d.AddClipGroup("C");
         d.AddPath("hidden", kHiddenArt, &clip);
         ClipPath(d, "compound", {0, 40, 40, 0}, clip, kArtTypeCompoundPath);
         ClipPath(d, "text", {60, 100, 100, 60}, clip, kArtTypeTextFrame);
         d.Select(clip);
     },
     RealPoint{50, 50},
     {"compound", "text"},
     {},
     {"C"}},
    // A text frame serves as a clipping path on its own, with no path beside it.
    {"TextFrameAsTheOnlyClippingPath",
     [](Document& d) {
         Art& clip = d.AddClipGroup("C");
         ClipPath(d, "text", {60, 100, 100, 60}, clip, kArtTypeTextFrame);
         d.AddPath("hidden", kHiddenArt, &clip);
         d.Select(clip);
     },
     RealPoint{80, 80},
     {"text"},
     {},
     {"C"}},
    {"PlainGroupHoldingAClippingGroup",
     [](Document& d) {
         Art& group = d.AddGroup("G");
         PlainPath(d, "a", {200, 300, 300, 200}, &group);
         Art& clip = d.AddClipGroup("C", &group);
         ClipPath(d, "p", {0, 50, 100, 0}, clip);
         d.AddPath("hidden", kHiddenArt, &clip);
         PlainPath(d, "b", {250, 260, 260, 250}, &group);
         d.Select(group);
     },
     RealPoint{150, 150},
     {"p"},
     {"a", "b"},
     {"G", "C"}},
    // Every level is walked; beside the path down, a group without clipping is measured whole.
    {"NestedPlainGroupsAboveAClippingGroup",
     [](Document& d) {
         Art& top = d.AddGroup("G1");
         PlainPath(d, "x", {0, 20, 20, 0}, &top);
         Art& middle = d.AddGroup("G2", &top);
         Art& inner = d.AddGroup("G3", &middle);
         Art& clip = d.AddClipGroup("C", &inner);
         ClipPath(d, "p", {100, 200, 200, 100}, clip);
         d.AddPath("hidden", kHiddenArt, &clip);
         Art& whole = d.AddGroup("Gwhole", &middle);
         whole.transformedBounds = RealRect{-100, -50, -50, -100};
         d.AddPath("y", kWrongQuery, &whole);
         d.Select(top);
     },
     RealPoint{50, 50},
     {"p", "Gwhole"},
     {"x"},
     {"G1", "G2", "G3", "C"}},
    {"ClippingGroupInsideAClippingGroup",
     [](Document& d) {
         Art& outer = d.AddClipGroup("C1");
         ClipPath(d, "p1", {0, 50, 100, 0}, outer);
         Art& inner = d.AddClipGroup("C2", &outer);
         ClipPath(d, "p2", {500, 600, 600, 500}, inner);
         d.AddPath("hidden", kHiddenArt, &inner);
         d.Select(outer);
     },
     RealPoint{50, 25},
     {"p1"},
     {},
     {"C1"}},
    // Measures as empty, so there is nothing to fit.
    {"EmptyClippingGroup",
     [](Document& d) { d.Select(d.AddClipGroup("E")); },
     std::nullopt,
     {"E"},
     {},
     {}},
    {"EmptyClippingGroupBesideAPath",
     [](Document& d) {
         d.Select(d.AddClipGroup("E"));
         d.Select(d.AddPath("q", {300, 400, 500, 300}));
     },
     RealPoint{400, 350},
     {"E"},
     {"q"},
     {}},
    // The clipping path lies one level down, so no direct member counts: the group measures
    // empty and must not pull the view towards the origin.
    {"ClippingGroupWithoutADirectClippingPath",
     [](Document& d) {
         Art& clip = d.AddClipGroup("C");
         Art& group = d.AddGroup("G", &clip);
         Art& deep = d.AddPath("deep", {0, 10, 10, 0}, &group);
         deep.attributes |= kArtAttrClipMask;
         d.Select(clip);
         d.Select(d.AddPath("r", {300, 400, 400, 300}));
     },
     RealPoint{350, 350},
     {},
     {"r"},
     {"C"}},
    // The same empty measurement one level down, folded in after a path: it must not be united.
    {"PlainGroupHoldingAnEmptyMeasurement",
     [](Document& d) {
         Art& group = d.AddGroup("G");
         PlainPath(d, "r", {300, 400, 400, 300}, &group);
         Art& clip = d.AddClipGroup("C", &group);
         Art& inner = d.AddGroup("Ginner", &clip);
         Art& deep = d.AddPath("deep", {0, 10, 10, 0}, &inner);
         deep.attributes |= kArtAttrClipMask;
         d.Select(group);
     },
     RealPoint{350, 350},
     {},
     {"r"},
     {"G", "C"}},
};

class MeasureGroupShapes : public FitSession, public testing::WithParamInterface<ShapeCase> {};

TEST_P(MeasureGroupShapes, CountsOnlyWhatIsShown) {
    const ShapeCase& c = GetParam();
    c.build(host.document());

    EXPECT_EQ(ChooseFit(), 0);

    EXPECT_EQ(ArtNamedBy("ArtGetTransformedBounds"), c.transformed);
    EXPECT_EQ(ArtNamedBy("ArtGetBounds"), c.plain);
    EXPECT_EQ(ArtNamedBy("ArtGetFirstChild"), c.walked);
    // Only transformed bounds without a transformation are asked for, with the flags 0.
    for (const simhost::CallRecord& call : host.log().CallsOf("ArtGetTransformedBounds"))
        EXPECT_NE(call.arguments.find(", matrix null, flags 0"), std::string::npos)
            << call.arguments;
    const std::vector<RealPoint>& centers = host.view().centersSet;
    if (c.center) {
        ASSERT_EQ(centers.size(), 1u);
        EXPECT_DOUBLE_EQ(centers[0].h, c.center->h);
        EXPECT_DOUBLE_EQ(centers[0].v, c.center->v);
    } else {
        EXPECT_TRUE(centers.empty());
        EXPECT_TRUE(OperationsOf(kViewSuite).empty());
    }
    EXPECT_EQ(host.liveArtLists(), 0u);
    EXPECT_EQ(host.log().CountOf("MemoryReleaseHandle"),
              host.log().CountOf("MatchingFindArt") + host.log().CountOf("MatchingFindArtInArt"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeasureGroupShapes, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<ShapeCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace viewfit_testing
