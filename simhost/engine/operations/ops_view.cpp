// "AI Document View Suite": the active view's bounds, centre, zoom and mappings.
#include "simhost/engine/host_call.h"
#include "simhost/engine/operations/operations.h"

namespace simhost::ops {

using detail::HostCall;
using detail::Number;
using detail::Rect;

Result ViewGetBounds(Handle view, RealRect* bounds) {
    HostCall call(DocumentViewSuite(), "ViewGetBounds");
    if (call.host() == nullptr)
        return kNoActiveHost;
    const RealRect visible = call.host()->view().VisibleBounds();
    auto describe = [&] { return "-> " + Rect(visible); };
    if (call.failsBeforeOutputs())
        return call.Finish(0, describe);
    if (Result bad = call.ResolveView(view))
        return call.Finish(bad, describe);
    if (Result bad = call.Require(bounds, "bounds destination"))
        return call.Finish(bad, describe);
    *bounds = visible;
    return call.Finish(0, describe);
}

Result ViewSetCenter(Handle view, const RealPoint* center) {
    HostCall call(DocumentViewSuite(), "ViewSetCenter");
    if (call.host() == nullptr)
        return kNoActiveHost;
    auto describe = [&] {
        return center == nullptr ? std::string("null")
                                 : detail::Braced({Number(center->h), Number(center->v)});
    };
    if (call.failsBeforeOutputs())
        return call.Finish(0, describe);
    if (Result bad = call.ResolveView(view))
        return call.Finish(bad, describe);
    if (Result bad = call.Require(center, "centre"))
        return call.Finish(bad, describe);
    call.host()->view().SetCenter(*center);
    return call.Finish(0, describe);
}

Result ViewGetZoom(Handle view, double* zoom) {
    HostCall call(DocumentViewSuite(), "ViewGetZoom");
    if (call.host() == nullptr)
        return kNoActiveHost;
    const double current = call.host()->view().zoom;
    auto describe = [&] { return "-> " + Number(current); };
    if (call.failsBeforeOutputs())
        return call.Finish(0, describe);
    if (Result bad = call.ResolveView(view))
        return call.Finish(bad, describe);
    if (Result bad = call.Require(zoom, "zoom destination"))
        return call.Finish(bad, describe);
    *zoom = current;
    return call.Finish(0, describe);
}

Result ViewSetZoom(Handle view, double zoom) {
    HostCall call(DocumentViewSuite(), "ViewSetZoom");
    if (call.host() == nullptr)
        return kNoActiveHost;
    auto describe = [&] {
        return Number(zoom) + " (now " + Number(call.host()->view().zoom) + ")";
    };
    if (call.failsBeforeOutputs())
        return call.Finish(0, describe);
    if (Result bad = call.ResolveView(view))
        return call.Finish(bad, describe);
    call.host()->view().SetZoom(zoom);
    return call.Finish(0, describe);
}

namespace {

template <class In, class Out, class Map>
Result MapRect(const char* operation, Handle view, const In* in, Out* out, Map map) {
    HostCall call(DocumentViewSuite(), operation);
    if (call.host() == nullptr)
        return kNoActiveHost;
    std::optional<Out> mapped;
    auto describe = [&] { return Rect(in) + (mapped ? " -> " + Rect(*mapped) : std::string()); };
    if (call.failsBeforeOutputs())
        return call.Finish(0, describe);
    if (Result bad = call.ResolveView(view))
        return call.Finish(bad, describe);
    if (Result bad = call.Require(in, "rectangle"))
        return call.Finish(bad, describe);
    if (Result bad = call.Require(out, "rectangle destination"))
        return call.Finish(bad, describe);
    mapped = map(call.host()->view(), *in);
    *out = *mapped;
    return call.Finish(0, describe);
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
