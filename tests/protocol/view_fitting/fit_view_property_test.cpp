// The fit-view command over many random documents and views: afterwards the selection sits in
// the middle of the view and fills it, less the margin, along the tighter direction.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "tests/protocol/view_fitting/fit_session.h"

namespace viewfit_testing {
namespace {

constexpr int kDocuments = 300;
constexpr uint32_t kSeed = 20240315;

using FitViewProperty = FitSession;

TEST_F(FitViewProperty, SelectionEndsCentredAndFitting) {
    std::mt19937 random(kSeed);
    auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    simhost::View& view = host.view();
    // Let every requested zoom take effect, so the outcome shows the module's arithmetic alone.
    view.minZoom = 1e-9;
    view.maxZoom = 1e9;

    for (int run = 0; run < kDocuments; ++run) {
        SCOPED_TRACE("document " + std::to_string(run) + " of seed " + std::to_string(kSeed));
        host.document().Clear();
        view.centersSet.clear();
        view.zoomsRequested.clear();
        view.width = static_cast<int32_t>(uniform(30, 1600));
        view.height = static_cast<int32_t>(uniform(30, 1200));
        view.zoom = std::exp(uniform(std::log(0.25), std::log(4.0)));
        view.center = {uniform(-1000, 1000), uniform(-1000, 1000)};
        const double oldZoom = view.zoom;

        // Objects spread over up to a few views' worth of artwork, each a visible size.
        const double spanH = view.width / view.zoom;
        const double spanV = view.height / view.zoom;
        const int selected = static_cast<int>(uniform(1, 6));
        RealRect united{};
        for (int index = 0; index < selected + 2; ++index) {
            const double left = view.center.h + uniform(-1.5, 1.0) * spanH;
            const double bottom = view.center.v + uniform(-1.5, 1.0) * spanV;
            const RealRect bounds{left, bottom + uniform(0.05, 0.8) * spanV,
                                  left + uniform(0.05, 0.8) * spanH, bottom};
            simhost::Art& path = host.document().AddPath("p" + std::to_string(index), bounds);
            if (index >= selected)
                continue; // present but not selected: must not count
            host.document().Select(path);
            united = index == 0 ? bounds : simhost::UniteRects(united, bounds);
        }

        ASSERT_EQ(ChooseFit(), 0);
        ASSERT_EQ(view.centersSet.size(), 1u);
        ASSERT_EQ(view.zoomsRequested.size(), 1u);

        // Each edge was rounded to a whole view unit before the fit, and that unit has grown
        // or shrunk with the zoom.
        const double tolerance = view.zoom / oldZoom + 1e-6;
        const double margin = view.width > 20 && view.height > 20 ? 10.0 : 0.0;
        const double left = view.ViewX(united.left);
        const double right = view.ViewX(united.right);
        const double top = view.ViewY(united.top);
        const double bottom = view.ViewY(united.bottom);
        EXPECT_NEAR((left + right) / 2, view.width / 2.0, tolerance);
        EXPECT_NEAR((top + bottom) / 2, view.height / 2.0, tolerance);
        EXPECT_GE(left, margin - tolerance);
        EXPECT_LE(right, view.width - margin + tolerance);
        EXPECT_GE(top, margin - tolerance);
        EXPECT_LE(bottom, view.height - margin + tolerance);
        const double slackH = (view.width - 2 * margin) - (right - left);
        const double slackV = (view.height - 2 * margin) - (bottom - top);
        EXPECT_LE(std::min(std::abs(slackH), std::abs(slackV)), tolerance)
            << "touches neither side pair";
        EXPECT_EQ(host.liveArtLists(), 0u);
    }
}

} // namespace
} // namespace viewfit_testing
