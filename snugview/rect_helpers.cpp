// Rectangle arithmetic of the fit-view command: uniting view rectangles, centres, zoom factors.
#include "snugview/rect_helpers.h"

#include <limits>

namespace snugview {

IntRect UniteViewRects(std::span<const IntRect> rects) noexcept {
    if (rects.empty())
        return IntRect{0, 0, 0, 0};
    IntRect united = rects.front();
    for (const IntRect& rect : rects.subspan(1)) {
        if (rect.left < united.left)
            united.left = rect.left;
        if (rect.top < united.top)
            united.top = rect.top;
        if (rect.right > united.right)
            united.right = rect.right;
        if (rect.bottom > united.bottom)
            united.bottom = rect.bottom;
    }
    return united;
}

RealPoint RectCenter(const RealRect& rect) noexcept {
    return RealPoint{rect.left + (rect.right - rect.left) * 0.5,
                     rect.top - (rect.top - rect.bottom) * 0.5};
}

double FitFactor(const RealRect& selection, const RealRect& visible) noexcept {
    const double selectionWidth = selection.right - selection.left;
    const double selectionHeight = selection.top - selection.bottom;
    const double visibleWidth = visible.right - visible.left;
    const double visibleHeight = visible.top - visible.bottom;
    // A NaN compares unequal to 0 here and is not greater than 0 below.
    if ((selectionWidth == 0.0 && selectionHeight == 0.0) || visibleWidth == 0.0 ||
        visibleHeight == 0.0)
        return 0.0;
    double horizontal = std::numeric_limits<double>::infinity();
    double vertical = std::numeric_limits<double>::infinity();
    if (selectionWidth > 0.0)
        horizontal = visibleWidth / selectionWidth;
    if (selectionHeight > 0.0)
        vertical = visibleHeight / selectionHeight;
    return vertical >= horizontal ? horizontal : vertical;
}

} // namespace snugview
