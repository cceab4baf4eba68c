// snugview/fit-view's judgement of one command, on views and call logs made up for each rule: the
// order and count of the view calls, and the view left against the prediction, to rounding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simhost/engine/call_log.h"
#include "simhost/product/fit_oracle.h"
#include "simhost/product/fit_view_judgement.h"

namespace simhost_self {
namespace {

using Problems = std::vector<std::string>;

struct CallsCase {
    const char* name;
    std::vector<const char*> operations; // host calls #1, #2, ... in order
    uint64_t firstCall;                  // the command's first call
    Problems problems;
};

TEST(FitViewJudgement, HoldsTheCommandToOneCentringThenOneZoomReadAfterIt) {
    const char* center = "ViewSetCenter";
    const char* read = "ViewGetZoom";
    const char* set = "ViewSetZoom";
    const CallsCase cases[] = {
        {"centred, zoom read, zoom set", {"ViewGetBounds", center, read, set}, 1, {}},
        {"the view stays: nothing centred, the zoom read all the same", {read}, 1, {}},
        {"calls before the command are not its own",
         {center, read, read, set, center, read, set},
         5,
         {}},
        {"the zoom read before centring",
         {"ViewGetBounds", read, center, set},
         1,
         {"the zoom was read (host call #2 ViewGetZoom) before the view was centred (#3 "
          "ViewSetCenter); the zoom multiplied is the one read after centring"}},
        {"centred twice",
         {center, read, set, center},
         1,
         {"the view was centred 2 times in one command; once, after every object is measured"}},
        {"the zoom set twice",
         {center, read, set, set},
         1,
         {"the zoom was set 2 times in one command; at most once"}},
    };
    for (const CallsCase& c : cases) {
        simhost::CallLog log;
        log.SetEnabled(true);
        uint64_t sequence = 0;
        for (const char* operation : c.operations)
            log.Record(simhost::CallRecord{++sequence, "", operation, "", 0, false, {}, {}});
        Problems problems;
        simhost::JudgeViewCalls(log, c.firstCall, problems);
        EXPECT_EQ(problems, c.problems) << c.name;
    }
}

// One path of 200 x 100 artwork units about (50, 30), seen at zoom 1 centred on the origin in
// 800 x 600 view units: the fit centres on (50, 30) and zooms to min(780 / 200, 580 / 100) = 3.9.
simhost::PredictedFit OnePathFit() {
    simhost::Document document;
    document.Select(document.AddPath("path", {-50, 80, 150, -20}));
    return simhost::PredictFit(document, simhost::View());
}

simhost::View Left(RealPoint center, double zoom) {
    simhost::View view;
    view.center = center;
    view.zoom = zoom;
    return view;
}

TEST(FitViewJudgement, AcceptsTheFitToRoundingAndNamesACentreOrZoomBeyondIt) {
    const simhost::PredictedFit fit = OnePathFit();
    ASSERT_FALSE(fit.viewStays);
    const std::string why = simhost::DescribePrediction(fit);
    const std::string unionText =
        ", the centre of the union [-50, 80, 150, -20] in artwork units; ";
    struct ViewCase {
        const char* name;
        simhost::View view;
        Problems problems;
    };
    const ViewCase cases[] = {
        {"exact", Left({50, 30}, 3.9), {}},
        // Rounding is measured against the union's size: a centre off the prediction by far
        // less than a millionth of a unit is the same arithmetic rounded another way.
        {"rounded", Left({50 + 1e-8, 30 - 1e-8}, 3.9 * (1 + 1e-12)), {}},
        {"centre off across",
         Left({50.001, 30}, 3.9),
         {"centre (50.001, 30), expected (50, 30)" + unionText + why}},
        {"centre off up and down",
         Left({50, 30.001}, 3.9),
         {"centre (50, 30.001), expected (50, 30)" + unionText + why}},
        {"zoom off by a millionth",
         Left({50, 30}, 3.9 * (1 + 1e-6)),
         {"zoom 3.9000039, expected 3.9: " + why}},
    };
    for (const ViewCase& c : cases) {
        Problems problems;
        simhost::JudgeView(c.view, fit, problems);
        EXPECT_EQ(problems, c.problems) << c.name;
    }
}

// Near the artwork origin a centre's rounding is still measured against the union's size, not
// against the centre's own tiny coordinates.
TEST(FitViewJudgement, MeasuresRoundingOfACentreNearTheOriginAgainstTheUnion) {
    simhost::Document document;
    document.Select(document.AddPath("path", {-100, 50, 100, -50}));
    const simhost::PredictedFit fit = simhost::PredictFit(document, simhost::View());
    ASSERT_EQ(fit.center.h, 0.0);
    Problems problems;
    simhost::JudgeView(Left({1e-9, -1e-9}, fit.zoom), fit, problems);
    EXPECT_EQ(problems, Problems{});
}

TEST(FitViewJudgement, HoldsAViewThatMustStayToItsVeryPlace) {
    simhost::Document document;
    document.Select(document.AddGroup("empty group"));
    simhost::View before;
    before.center = {10, 20};
    before.zoom = 2;
    const simhost::PredictedFit fit = simhost::PredictFit(document, before);
    ASSERT_TRUE(fit.viewStays);
    const std::string expected = "; expected it to stay at centre (10, 20), zoom 2: 1 object "
                                 "targeted, none with a measurement that counts: the view stays";
    struct StayCase {
        const char* name;
        simhost::View view;
        Problems problems;
    };
    const StayCase cases[] = {
        {"stayed", Left({10, 20}, 2), {}},
        {"moved across",
         Left({10 + 1e-12, 20}, 2),
         {"the view moved to centre (10, 20), zoom 2" + expected}},
        {"moved up", Left({10, 21}, 2), {"the view moved to centre (10, 21), zoom 2" + expected}},
        {"zoomed", Left({10, 20}, 2.5), {"the view moved to centre (10, 20), zoom 2.5" + expected}},
    };
    for (const StayCase& c : cases) {
        Problems problems;
        simhost::JudgeView(c.view, fit, problems);
        EXPECT_EQ(problems, c.problems) << c.name;
    }
}

} // namespace
} // namespace simhost_self
