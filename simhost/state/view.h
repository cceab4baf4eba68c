// The active document view: a centre in artwork coordinates, a zoom factor and a window of
// W x H view units.
//
// Artwork to view: vx = (x - cx) * zoom + W/2, vy = (cy - y) * zoom + H/2 (view y grows down).
// The main pair (ViewMapRectToView / ViewMapRectToArtwork) uses exactly that. The alternative pair
// (…Alt) measures from a shifted view origin, like a ruler origin: its view coordinates are those
// of the main pair plus altOrigin. Sizes agree between the pairs, positions do not, so a module
// that mixes up the pairs lands off centre. Real to integer rounds to nearest, halves away from
// zero, saturated to the int32_t range. Each inverse undoes its partner exactly for integers.
#pragma once

#include <cstdint>
#include <vector>

#include "host/abi_types.h"

namespace simhost {

struct ViewOffset {
    int32_t x;
    int32_t y;
};

class View {
public:
    RealPoint center{0.0, 0.0};
    double zoom = 1.0;
    int32_t width = 800; // view units
    int32_t height = 600;
    ViewOffset altOrigin{37, -23};
    double minZoom = 1.0 / 32.0; // ViewSetZoom clamps to [minZoom, maxZoom]
    double maxZoom = 64.0;

    // What the module asked for, in order (the zoom as requested, before clamping).
    std::vector<RealPoint> centersSet;
    std::vector<double> zoomsRequested;

    RealRect VisibleBounds() const; // ViewGetBounds
    IntRect MapToView(const RealRect& artwork) const;
    RealRect MapToArtwork(const IntRect& rect) const;
    IntRect MapToViewAlt(const RealRect& artwork) const;
    RealRect MapToArtworkAlt(const IntRect& rect) const;
    void SetCenter(RealPoint point);
    void SetZoom(double requested); // records, then clamps
    // Whether the last SetZoom asked for a zoom beyond [minZoom, maxZoom] and was held at the
    // limit (false before any): then the selection does not fit, or fills less than asked.
    bool LastZoomClamped() const { return lastZoomClamped_; }

    // Exact (unrounded) view position of an artwork point, main pair.
    double ViewX(double x) const { return (x - center.h) * zoom + width / 2.0; }
    double ViewY(double y) const { return (center.v - y) * zoom + height / 2.0; }

private:
    bool lastZoomClamped_ = false;
};

int32_t RoundToViewUnit(double value);

} // namespace simhost
