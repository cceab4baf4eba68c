// "AI Document View Suite": the active view's bounds, centre, zoom and mappings.
#include "simhost/engine/host_call.h"
#include "simhost/engine/operations/operations.h"

namespace simhost::ops {

Result ViewGetBounds(Handle view, RealRect* bounds) {
    HostCall call(DocumentViewSuite(), "ViewGetBounds");
    if (call.host() == nullptr)
        return kNoActiveHost;
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    if (Result bad = call.ResolveView(view))
        return call.Finish(bad);
    if (Result bad = call.Require(bounds, "bounds destination"))
        return call.Finish(bad);
    const RealRect visible = call.host()->view().VisibleBounds();
    *bounds = visible;
    call.SpoilIfFailed(bounds);
    return call.Finish(0, [&] { return ValuesOf(ArtRectValue("bounds", &visible)); });
}

Result ViewSetCenter(Handle view, const RealPoint* center) {
    HostCall call(DocumentViewSuite(), "ViewSetCenter");
    if (call.host() == nullptr)
        return kNoActiveHost;
    call.Passed([&] { return ValuesOf(PointValue("center", center)); });
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    if (Result bad = call.ResolveView(view))
        return call.Finish(bad);
    if (Result bad = call.Require(center, "centre"))
        return call.Finish(bad);
    call.host()->view().SetCenter(*center);
    return call.Finish(0);
}

Result ViewGetZoom(Handle view, double* zoom) {
    HostCall call(DocumentViewSuite(), "ViewGetZoom");
    if (call.host() == nullptr)
        return kNoActiveHost;
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    if (Result bad = call.ResolveView(view))
        return call.Finish(bad);
    if (Result bad = call.Require(zoom, "zoom destination"))
        return call.Finish(bad);
    const double current = call.host()->view().zoom;
    *zoom = current;
    call.SpoilIfFailed(zoom);
    return call.Finish(0, [&] { return ValuesOf(NumberValue("zoom", current)); });
}

// Writes nothing back; the zoom the view took (the host holds it within its limits) is shown
// after the arrow.
Result ViewSetZoom(Handle view, double zoom) {
    HostCall call(DocumentViewSuite(), "ViewSetZoom");
    if (call.host() == nullptr)
        return kNoActiveHost;
    call.Passed([&] { return ValuesOf(NumberValue("zoom", zoom)); });
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    if (Result bad = call.ResolveView(view))
        return call.Finish(bad);
    call.host()->view().SetZoom(zoom);
    return call.Finish(
        0, [&] { return ValuesOf(NumberValue("now", call.host()->view().zoom, true)); });
}

namespace {

CallValue RectValue(const char* name, const RealRect* rect) {
    return ArtRectValue(name, rect);
}
CallValue RectValue(const char* name, const IntRect* rect) {
    return ViewRectValue(name, rect);
}

template <class In, class Out, class Map>
Result MapRect(const char* operation, Handle view, const In* in, Out* out, Map map) {
    HostCall call(DocumentViewSuite(), operation);
    if (call.host() == nullptr)
        return kNoActiveHost;
    call.Passed([&] { return ValuesOf(RectValue("rect", in)); });
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    if (Result bad = call.ResolveView(view))
        return call.Finish(bad);
    if (Result bad = call.Require(in, "rectangle"))
        return call.Finish(bad);
    if (Result bad = call.Require(out, "rectangle destination"))
        return call.Finish(bad);
    const Out mapped = map(call.host()->view(), *in);
    *out = mapped;
    call.SpoilIfFailed(out);
    return call.Finish(0, [&] { return ValuesOf(RectValue("out", &mapped)); });
}

} // namespace

Result ViewMapRectToView(Handle view, const RealRect* artwork, IntRect* out) {
    return MapRect("ViewMapRectToView", view, artwork, out,
                   [](const View& v, const RealRect& r) { return v.MapToView(r); });
}

Result ViewMapRectToArtwork(Handle view, const IntRect* rect, RealRect* out) {
    return MapRect("ViewMapRectToArtwork", view, rect, out,
                   [](const View& v, const IntRect& r) { return v.MapToArtwork(r); });
}

Result ViewMapRectToViewAlt(Handle view, const RealRect* artwork, IntRect* out) {
    return MapRect("ViewMapRectToViewAlt", view, artwork, out,
                   [](const View& v, const RealRect& r) { return v.MapToViewAlt(r); });
}

Result ViewMapRectToArtworkAlt(Handle view, const IntRect* rect, RealRect* out) {
    return MapRect("ViewMapRectToArtworkAlt", view, rect, out,
                   [](const View& v, const IntRect& r) { return v.MapToArtworkAlt(r); });
}

} // namespace simhost::ops
