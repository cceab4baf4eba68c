// The fit-view command when one of its measuring or mapping queries fails, with and without
// writing its output: the measurement counts for nothing, as an empty one does (its object is
// skipped, a group member adds nothing), every other call keeps its place, and a view with
// nothing left to fit is not touched.
#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/protocol/view_fitting/fit_session.h"

namespace viewfit_testing {
namespace {

// Every piece sits away from the artwork origin, so that a failed query read as a point at the
// origin would move the fit; each piece holds one edge of the whole union.
struct Piece {
    const char* name;
    RealRect bounds;
};
constexpr Piece kPath{"path", {100, 200, 200, 150}};               // left edge
constexpr Piece kMember{"member", {300, 300, 400, 50}};            // bottom edge
constexpr Piece kClipPath{"clipPath", {500, 500, 600, 400}};       // top edge
constexpr Piece kWholeMember{"wholeMember", {700, 150, 800, 120}}; // right edge

struct FailedQueryCase {
    const char* name;
    const char* operation;
    int k; // which call of the operation fails, from 1
    // The call skipped with the failed measurement, as with an empty one, and which of its calls
    // in the undisturbed run that is (from 1): the mapping of a skipped object, or the union a
    // member that adds nothing would have taken part in. None: nothing but the failure differs.
    const char* skipped;
    int skippedOccurrence;
    // The pieces the fit still counts; none: the view is not touched.
    std::vector<Piece> counted;
    // Only the plain path is targeted.
    bool pathAlone = false;

    friend void PrintTo(const FailedQueryCase& c, std::ostream* out) { *out << c.name; }
};

// Each case runs twice: the failed query leaves its output unwritten, and writes it.
const FailedQueryCase kFailedQueryCases[] = {
    // A targeted object that is not a group: its bounds query.
    {"PathBounds", "ArtGetBounds", 1, "ViewMapRectToView", 1, {kMember, kClipPath, kWholeMember}},
    // A member of a group walked member by member: that member adds nothing.
    {"MemberBounds", "ArtGetBounds", 2, "MathUniteRects", 1, {kPath, kClipPath, kWholeMember}},
    // A clipping path: the clipping group, and so the group around it, lose only that path.
    {"ClipPathBounds",
     "ArtGetTransformedBounds",
     1,
     "MathUniteRects",
     1,
     {kPath, kMember, kWholeMember}},
    // A group measured whole: the group is skipped.
    {"WholeGroupBounds",
     "ArtGetTransformedBounds",
     2,
     "ViewMapRectToView",
     3,
     {kPath, kMember, kClipPath}},
    // The mapping into view coordinates: that object's rectangle is not united.
    {"FirstMapping", "ViewMapRectToView", 1, nullptr, 0, {kMember, kClipPath, kWholeMember}},
    {"LastMapping", "ViewMapRectToView", 3, nullptr, 0, {kPath, kMember, kClipPath}},
    // Nothing left: the view is left alone.
    {"OnlyObjectBounds", "ArtGetBounds", 1, "ViewMapRectToView", 1, {}, true},
    {"OnlyObjectMapping", "ViewMapRectToView", 1, nullptr, 0, {}, true},
};

using FailedQueryRun = std::tuple<FailedQueryCase, simhost::Outputs>;

class FitViewFailedQuery : public FitSession, public testing::WithParamInterface<FailedQueryRun> {
protected:
    // Targeted in this order: the path, a plain group holding a member and a clipping group, and
    // a group without clipping inside (measured whole).
    void BuildDocument(bool pathAlone) {
        simhost::Document& d = host.document();
        d.Select(d.AddPath(kPath.name, kPath.bounds));
        if (pathAlone)
            return;
        simhost::Art& group = d.AddGroup("group");
        d.AddPath(kMember.name, kMember.bounds, &group);
        simhost::Art& clip = d.AddClipGroup("clip", &group);
        d.AddClipPath(kClipPath.name, kClipPath.bounds, clip);
        d.AddPath("hidden", {-5000, 5000, 5000, -5000}, &clip);
        d.Select(group);
        simhost::Art& whole = d.AddGroup("whole");
        d.AddPath(kWholeMember.name, kWholeMember.bounds, &whole);
        d.Select(whole);
    }
};

// The undisturbed run's calls, less the one skipped with the failed measurement and, when nothing
// is left to fit, every view call after the measuring.
std::vector<std::string> ExpectedOperations(const std::vector<std::string>& undisturbed,
                                            const FailedQueryCase& c) {
    int seen = 0;
    std::vector<std::string> expected;
    for (const std::string& operation : undisturbed) {
        if (c.skipped != nullptr && operation == c.skipped && ++seen == c.skippedOccurrence)
            continue;
        if (c.counted.empty() && operation.rfind("View", 0) == 0 &&
            operation != "ViewMapRectToView")
            continue;
        expected.push_back(operation);
    }
    return expected;
}

TEST_P(FitViewFailedQuery, CountsTheFailedMeasurementForNothing) {
    const auto& [c, outputs] = GetParam();
    BuildDocument(c.pathAlone);
    ResetView();
    ASSERT_EQ(ChooseFit(), 0);
    const std::vector<std::string> undisturbed = AllOperations();

    ResetView();
    host.faults().Clear();
    host.faults().FailCall(c.operation, static_cast<uint64_t>(c.k), simhost::kInjectedCallFailure,
                           outputs);
    EXPECT_EQ(ChooseFit(), 0);
    ASSERT_TRUE(host.faults().fired()) << c.operation << " call " << c.k << " was never made";
    EXPECT_EQ(AllOperations(), ExpectedOperations(undisturbed, c));
    EXPECT_EQ(host.liveArtLists(), 0u);

    simhost::View& view = host.view();
    if (c.counted.empty()) {
        EXPECT_TRUE(view.centersSet.empty());
        EXPECT_TRUE(view.zoomsRequested.empty());
        return;
    }
    // The union of what still counts. With the default view (800 x 600 units, zoom 1, centred on
    // the origin) every conversion is exact and the visible area less the margin is 780 x 580.
    RealRect united = c.counted.front().bounds;
    for (const Piece& piece : c.counted) {
        united.left = std::min(united.left, piece.bounds.left);
        united.top = std::max(united.top, piece.bounds.top);
        united.right = std::max(united.right, piece.bounds.right);
        united.bottom = std::min(united.bottom, piece.bounds.bottom);
    }
    ASSERT_EQ(view.centersSet.size(), 1u);
    EXPECT_DOUBLE_EQ(view.centersSet[0].h, (united.left + united.right) / 2);
    EXPECT_DOUBLE_EQ(view.centersSet[0].v, (united.top + united.bottom) / 2);
    ASSERT_EQ(view.zoomsRequested.size(), 1u);
    EXPECT_DOUBLE_EQ(view.zoomsRequested[0], std::min(780.0 / (united.right - united.left),
                                                      580.0 / (united.top - united.bottom)));
}

INSTANTIATE_TEST_SUITE_P(Cases, FitViewFailedQuery,
                         testing::Combine(testing::ValuesIn(kFailedQueryCases),
                                          testing::Values(simhost::Outputs::NotWritten,
                                                          simhost::Outputs::Written)),
                         [](const testing::TestParamInfo<FailedQueryRun>& info) {
                             const bool written = std::get<simhost::Outputs>(info.param) ==
                                                  simhost::Outputs::Written;
                             return std::string(std::get<FailedQueryCase>(info.param).name) +
                                    (written ? "Written" : "NotWritten");
                         });

} // namespace
} // namespace viewfit_testing
