// The view's coordinate mappings.
#include "simhost/state/view.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace simhost {

int32_t RoundToViewUnit(double value) {
    if (std::isnan(value))
        return 0;
    const double rounded = std::round(value); // halves away from zero
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}

RealRect View::VisibleBounds() const {
    const double halfW = width / 2.0 / zoom;
    const double halfH = height / 2.0 / zoom;
    return {center.h - halfW, center.v + halfH, center.h + halfW, center.v - halfH};
}

IntRect View::MapToView(const RealRect& a) const {
    return {RoundToViewUnit(ViewX(a.left)), RoundToViewUnit(ViewY(a.top)),
            RoundToViewUnit(ViewX(a.right)), RoundToViewUnit(ViewY(a.bottom))};
}

RealRect View::MapToArtwork(const IntRect& r) const {
    auto x = [&](int32_t vx) { return (vx - width / 2.0) / zoom + center.h; };
    auto y = [&](int32_t vy) { return center.v - (vy - height / 2.0) / zoom; };
    return {x(r.left), y(r.top), x(r.right), y(r.bottom)};
}

namespace {

int32_t Shift(int32_t value, int32_t by) {
    const int64_t shifted = static_cast<int64_t>(value) + by;
    return static_cast<int32_t>(std::clamp<int64_t>(shifted, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

IntRect View::MapToViewAlt(const RealRect& a) const {
    IntRect r = MapToView(a);
    return {Shift(r.left, altOrigin.x), Shift(r.top, altOrigin.y), Shift(r.right, altOrigin.x),
            Shift(r.bottom, altOrigin.y)};
}

RealRect View::MapToArtworkAlt(const IntRect& r) const {
    return MapToArtwork({Shift(r.left, -altOrigin.x), Shift(r.top, -altOrigin.y),
                         Shift(r.right, -altOrigin.x), Shift(r.bottom, -altOrigin.y)});
}

void View::SetCenter(RealPoint point) {
    centersSet.push_back(point);
    center = point;
}

void View::SetZoom(double requested) {
    zoomsRequested.push_back(requested);
    lastZoomClamped_ = false;
    if (std::isnan(requested))
        return; // ignored, not held at a limit
    zoom = std::clamp(requested, minZoom, maxZoom);
    lastZoomClamped_ = zoom != requested;
}

} // namespace simhost
