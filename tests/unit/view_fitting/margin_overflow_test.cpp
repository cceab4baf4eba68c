// The margin test on a visible area wider than 32 bits can express as a difference: the width
// must not wrap into a small or negative number that would drop the margin.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "host/suite_pointers.h"
#include "snugview/snugview_plugin.h"

namespace {

std::vector<std::string> gCalls;
Handle gTargeted[1] = {reinterpret_cast<Handle>(0xA1)};
Handle* gTargetedList = gTargeted;

// One targeted path in a view whose frame spans nearly the whole 32-bit range both ways.
const IntRect kHugeFrame{INT32_MIN + 5, INT32_MIN + 5, INT32_MAX - 5, INT32_MAX - 5};

MatchingArtSuite MakeMatching() {
    MatchingArtSuite suite{};
    suite.MatchingFindArt = [](const ArtMatchSpec*, int16_t, ArtList* list, int32_t* count) {
        *list = &gTargetedList;
        *count = 1;
        return Result{0};
    };
    return suite;
}
ArtSuite MakeArt() {
    ArtSuite suite{};
    suite.ArtGetType = [](Handle, int16_t* type) {
        *type = kArtTypePath;
        return Result{0};
    };
    suite.ArtGetBounds = [](Handle, RealRect* bounds) {
        *bounds = {0, 10, 10, 0};
        return Result{0};
    };
    return suite;
}
DocumentViewSuite MakeView() {
    DocumentViewSuite suite{};
    suite.ViewGetBounds = [](Handle, RealRect* bounds) {
        *bounds = {-1e9, 1e9, 1e9, -1e9};
        return Result{0};
    };
    suite.ViewMapRectToView = [](Handle, const RealRect*, IntRect* out) {
        *out = {0, 0, 10, 10};
        return Result{0};
    };
    suite.ViewMapRectToViewAlt = [](Handle, const RealRect*, IntRect* out) {
        *out = kHugeFrame;
        return Result{0};
    };
    suite.ViewMapRectToArtworkAlt = [](Handle, const IntRect* rect, RealRect* out) {
        gCalls.push_back("ViewMapRectToArtworkAlt " + std::to_string(rect->left));
        *out = {double(rect->left), double(rect->bottom), double(rect->right), double(rect->top)};
        return Result{0};
    };
    suite.ViewMapRectToArtwork = [](Handle, const IntRect*, RealRect* out) {
        *out = {0, 10, 10, 0};
        return Result{0};
    };
    suite.ViewSetCenter = [](Handle, const RealPoint*) { return Result{0}; };
    suite.ViewGetZoom = [](Handle, double* zoom) {
        *zoom = 1.0;
        return Result{0};
    };
    suite.ViewSetZoom = [](Handle, double) { return Result{0}; };
    return suite;
}
MdMemorySuite MakeMemory() {
    MdMemorySuite suite{};
    suite.MemoryReleaseHandle = [](void*) { return Result{0}; };
    return suite;
}

TEST(FitViewMargin, AFrameWiderThanThirtyTwoBitsStillGetsItsMargin) {
    const MatchingArtSuite matching = MakeMatching();
    const ArtSuite art = MakeArt();
    const DocumentViewSuite view = MakeView();
    const MdMemorySuite memory = MakeMemory();
    host::gMatchingArtSuite = &matching;
    host::gArtSuite = &art;
    host::gDocumentViewSuite = &view;
    host::gMdMemorySuite = &memory;
    gCalls.clear();

    snugview::SnugviewPlugin plugin(nullptr);
    EXPECT_EQ(plugin.FitView(), 0);

    // The narrowed frame goes back to artwork first, then the united rectangle does.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"ViewMapRectToArtworkAlt " +
                                                    std::to_string(kHugeFrame.left + 10),
                                                "ViewMapRectToArtworkAlt 0"}));

    host::gMatchingArtSuite = nullptr;
    host::gArtSuite = nullptr;
    host::gDocumentViewSuite = nullptr;
    host::gMdMemorySuite = nullptr;
}

} // namespace
