// The fit-view command: centre the active view on the targeted art and zoom it to fit.
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "host/suite_pointers.h"
#include "snugview/art_bounds.h"
#include "snugview/art_list.h"
#include "snugview/rect_helpers.h"
#include "snugview/snugview_plugin.h"

namespace snugview {
namespace {

// The host's art list holds whole targeted objects: a selected group comes as the group.
constexpr std::array<int16_t, 1> kTargetedTypes{kArtTypeAny};

// Below this size in view units the visible area is used whole, with no margin.
constexpr int64_t kMarginThreshold = 20;
constexpr int32_t kMargin = 10;

// Every view call addresses the active document view.
constexpr Handle kActiveView = nullptr;

// The visible area in artwork coordinates, narrowed by the margin when the view has room for it.
RealRect VisibleArea() {
    const DocumentViewSuite& view = host::DocumentView();
    RealRect visible{};
    view.ViewGetBounds(kActiveView, &visible);
    IntRect frame{};
    view.ViewMapRectToViewAlt(kActiveView, &visible, &frame);
    // 64-bit, so that a frame spanning most of the 32-bit range cannot wrap into a small one.
    const int64_t width = int64_t{frame.right} - frame.left;
    const int64_t height = int64_t{frame.bottom} - frame.top;
    if (width <= kMarginThreshold || height <= kMarginThreshold)
        return visible;
    frame.left += kMargin;
    frame.right -= kMargin;
    frame.top += kMargin;
    frame.bottom -= kMargin;
    RealRect narrowed{};
    view.ViewMapRectToArtworkAlt(kActiveView, &frame, &narrowed);
    return narrowed;
}

} // namespace

Result SnugviewPlugin::FitView() {
    OwnedArtList targeted;
    CollectTargetedArt(kTargetedTypes, kArtAttrTargeted, kArtAttrTargeted, targeted);
    const int32_t count = targeted.Count();
    if (count <= 0)
        return 0;

    const ArtSuite& art = host::Art();
    const DocumentViewSuite& view = host::DocumentView();
    std::vector<IntRect> viewRects;
    viewRects.reserve(static_cast<size_t>(count));
    for (int32_t index = 0; index < count; ++index) {
        const Handle object = targeted.At(index);
        int16_t type = 0;
        art.ArtGetType(object, &type);
        const RealRect bounds =
            type == kArtTypeGroup ? MeasureGroup(object, 0) : PlainBounds(object);
        // A group with nothing measurable in it, or an object the host could not measure, must
        // not pull the view anywhere; nor must a rectangle the host could not map.
        if (IsEmpty(bounds))
            continue;
        IntRect viewRect{};
        if (view.ViewMapRectToView(kActiveView, &bounds, &viewRect) != 0)
            continue;
        viewRects.push_back(viewRect);
    }
    if (viewRects.empty())
        return 0;

    const RealRect visible = VisibleArea();
    const IntRect united = UniteViewRects(viewRects);
    // The size comes through the same mapping pair that measured the visible area, the centre
    // through the pair that produced the rectangles, so that each is read in its own terms.
    RealRect selectionSize{};
    view.ViewMapRectToArtworkAlt(kActiveView, &united, &selectionSize);
    RealRect selectionPlace{};
    view.ViewMapRectToArtwork(kActiveView, &united, &selectionPlace);
    const RealPoint center = RectCenter(selectionPlace);
    view.ViewSetCenter(kActiveView, &center);

    double zoom = 0.0;
    view.ViewGetZoom(kActiveView, &zoom);
    const double newZoom = FitFactor(selectionSize, visible) * zoom;
    // Also covers a zoom the host did not report and a factor of 0 (leave the zoom alone).
    if (std::isfinite(newZoom) && newZoom > 0.0)
        view.ViewSetZoom(kActiveView, newZoom);
    return 0;
}

} // namespace snugview
