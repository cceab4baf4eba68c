#include "snugview/rect_helpers.h"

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

} // namespace snugview
