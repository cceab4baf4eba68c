// The fit prediction: the measuring walk over the host's own art tree, then the arithmetic of
// the view through the host's own mappings.
#include "simhost/product/fit_oracle.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <map>
#include <vector>

#include "simhost/text/number_text.h"

namespace simhost {

namespace {

// The only threshold of the margin rule: a visible area this size or smaller in either direction
// (view units) is fitted to whole.
constexpr int64_t kMarginThreshold = 20;
constexpr int32_t kMargin = 10;

// The measuring, in the order the command asks the host: each query counted by operation, so
// that the one failed on purpose is known by its place.
class Measuring {
public:
    Measuring(const Document& document, const std::optional<FailedQuery>& failed)
        : document_(document), failed_(failed) {}

    // Whether the next call of operation is the one that fails.
    bool NextFails(const std::string& operation) {
        const uint64_t call = ++calls_[operation];
        return failed_ && failed_->operation == operation && failed_->k == call;
    }

    // An object on its own: a group by its members where clipping lies inside it, anything
    // else by its plain bounds. Nothing when the measurement counts for nothing. An object whose
    // type query failed is not known for a group, so it is measured as a single object.
    std::optional<RealRect> Target(const Art& art) {
        if (NextFails("ArtGetType"))
            return Plain(art);
        return art.isGroup() ? Group(art) : Plain(art);
    }

private:
    static std::optional<RealRect> Counted(const RealRect& rect) {
        if (rect.left > rect.right)
            return std::nullopt; // the empty marker: nothing in it
        return rect;
    }

    std::optional<RealRect> Plain(const Art& art) {
        if (NextFails("ArtGetBounds"))
            return std::nullopt;
        return Counted(art.PlainBounds());
    }

    std::optional<RealRect> Transformed(const Art& art) {
        if (NextFails("ArtGetTransformedBounds"))
            return std::nullopt;
        return Counted(art.TransformedBounds());
    }

    bool HoldsClippingPath(const Art& group) const {
        constexpr uint32_t clip = kArtAttrClipMask;
        const std::array<ArtMatchSpec, 3> clippingPaths{
            ArtMatchSpec{kArtTypePath, 0, clip, clip},
            ArtMatchSpec{kArtTypeCompoundPath, 0, clip, clip},
            ArtMatchSpec{kArtTypeTextFrame, 0, clip, clip}};
        return !document_
                    .Match(clippingPaths.data(), static_cast<int>(clippingPaths.size()), &group)
                    .empty();
    }

    // Without clipping inside, the host's measure of the whole group is exact; with it, a
    // clipping group counts its direct clipping paths alone and any other group each member.
    std::optional<RealRect> Group(const Art& group) {
        if (!HoldsClippingPath(group))
            return Transformed(group);
        std::optional<RealRect> united;
        for (const Art* member : group.members) {
            std::optional<RealRect> measured;
            if (group.clipped) {
                // A member whose attributes could not be read is not known for a clipping path.
                if (NextFails("ArtGetAttributes") ||
                    (member->attributes & kArtAttrClipMask) != kArtAttrClipMask)
                    continue;
                measured = Transformed(*member);
            } else {
                measured = Target(*member);
            }
            if (!measured)
                continue;
            united = united ? UniteRects(*united, *measured) : *measured;
        }
        return united;
    }

    const Document& document_;
    const std::optional<FailedQuery>& failed_;
    std::map<std::string, uint64_t> calls_;
};

// The smallest view rectangle covering both; view y grows downward.
IntRect UniteViewRects(const IntRect& a, const IntRect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// The visible area the union is fitted to, in artwork coordinates; none when a query it needs
// failed (the zoom then stays, with the reason in fit.zoomStaysBecause). A visible area whose
// size in view units could not be read is not known to have room for the margin, so it is
// fitted to whole.
std::optional<RealRect> FittedArea(const View& view, Measuring& measuring, PredictedFit& fit) {
    const bool areaFailed = measuring.NextFails("ViewGetBounds");
    const bool frameFailed = measuring.NextFails("ViewMapRectToViewAlt");
    const RealRect visible = view.VisibleBounds();
    fit.frame = view.MapToViewAlt(visible);
    if (areaFailed) {
        fit.zoomStaysBecause = "the visible area's query (ViewGetBounds) failed";
        return std::nullopt;
    }
    const int64_t width = int64_t{fit.frame.right} - fit.frame.left;
    const int64_t height = int64_t{fit.frame.bottom} - fit.frame.top;
    fit.frameFailed = frameFailed;
    fit.margin = !frameFailed && width > kMarginThreshold && height > kMarginThreshold;
    if (!fit.margin)
        return visible;
    if (measuring.NextFails("ViewMapRectToArtworkAlt")) {
        fit.zoomStaysBecause = "the visible area less the margin could not be mapped back "
                               "(ViewMapRectToArtworkAlt failed)";
        return std::nullopt;
    }
    const IntRect inner{fit.frame.left + kMargin, fit.frame.top + kMargin,
                        fit.frame.right - kMargin, fit.frame.bottom - kMargin};
    return view.MapToArtworkAlt(inner);
}

// The factor the zoom is multiplied by: the smaller of the two ratios, the horizontal one when
// they are equal; a direction the union has no extent in does not constrain it. None when the
// zoom must stay.
std::optional<double> ZoomFactor(const PredictedFit& fit) {
    const bool noSize = fit.selectionWidth == 0.0 && fit.selectionHeight == 0.0;
    if (noSize || fit.visibleWidth == 0.0 || fit.visibleHeight == 0.0)
        return std::nullopt;
    double horizontal = std::numeric_limits<double>::infinity();
    double vertical = std::numeric_limits<double>::infinity();
    if (fit.selectionWidth > 0.0)
        horizontal = fit.visibleWidth / fit.selectionWidth;
    if (fit.selectionHeight > 0.0)
        vertical = fit.visibleHeight / fit.selectionHeight;
    return vertical >= horizontal ? horizontal : vertical;
}

} // namespace

PredictedFit PredictFit(const Document& document, const View& view,
                        const std::optional<FailedQuery>& failed) {
    PredictedFit fit;
    fit.zoom = view.zoom;
    fit.center = view.center;
    const ArtMatchSpec targeted{kArtTypeAny, 0, kArtAttrTargeted, kArtAttrTargeted};
    const std::vector<Art*> targets = document.Match(&targeted, 1);
    fit.targets = targets.size();

    Measuring measuring(document, failed);
    // A failed selection query leaves nothing to fit.
    if (measuring.NextFails("MatchingFindArt")) {
        fit.viewStaysBecause = "the selection query (MatchingFindArt) failed";
        return fit;
    }
    std::optional<IntRect> united;
    for (const Art* target : targets) {
        const std::optional<RealRect> measured = measuring.Target(*target);
        if (!measured || measuring.NextFails("ViewMapRectToView"))
            continue;
        const IntRect rect = view.MapToView(*measured);
        united = united ? UniteViewRects(*united, rect) : rect;
        ++fit.counted;
    }
    if (!united)
        return fit;

    fit.viewStays = false;
    fit.united = *united;
    const std::optional<RealRect> visible = FittedArea(view, measuring, fit);
    if (visible) {
        fit.visibleWidth = visible->right - visible->left;
        fit.visibleHeight = visible->top - visible->bottom;
    }
    // The size is read through the pair that measured the visible area, the place through the
    // pair that produced the rectangles.
    const RealRect size = view.MapToArtworkAlt(fit.united);
    if (measuring.NextFails("ViewMapRectToArtworkAlt") && fit.zoomStaysBecause.empty())
        fit.zoomStaysBecause = "the union's size could not be mapped back "
                               "(ViewMapRectToArtworkAlt failed)";
    fit.selectionWidth = size.right - size.left;
    fit.selectionHeight = size.top - size.bottom;
    fit.unitedArtwork = view.MapToArtwork(fit.united);
    const RealRect& place = fit.unitedArtwork;
    fit.center = {place.left + (place.right - place.left) * 0.5,
                  place.top - (place.top - place.bottom) * 0.5};

    View after = view;
    after.SetCenter(fit.center);
    // The zoom multiplied is the one read after centring; unread, there is nothing to multiply.
    if (measuring.NextFails("ViewGetZoom") && fit.zoomStaysBecause.empty())
        fit.zoomStaysBecause = "the zoom's query (ViewGetZoom) failed";
    if (!fit.zoomStaysBecause.empty())
        return fit;
    const std::optional<double> factor = ZoomFactor(fit);
    if (!factor)
        return fit;
    fit.zoomStays = false;
    fit.zoomRequested = *factor * after.zoom; // the zoom as read after centring
    after.SetZoom(fit.zoomRequested);
    fit.zoom = after.zoom;
    return fit;
}

std::string NumberText(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.12g", value);
    return text;
}

// Built by appending: GCC 12 at -O3 warns (-Wrestrict) on "(" + a temporary string, from inside
// the standard library, and warnings are errors here.
std::string PointText(const RealPoint& point) {
    std::string text = "(";
    text.append(NumberText(point.h)).append(", ").append(NumberText(point.v)).append(")");
    return text;
}

std::string DescribePrediction(const PredictedFit& fit) {
    if (fit.viewStays && !fit.viewStaysBecause.empty())
        return fit.viewStaysBecause + ": the view stays";
    if (fit.viewStays)
        return CountOf(fit.targets, "object") +
               " targeted, none with a measurement that counts: the view stays";
    const IntRect& u = fit.united;
    const IntRect& f = fit.frame;
    std::string text =
        std::to_string(fit.counted) + " of " + CountOf(fit.targets, "targeted object") +
        " counted; union [" + std::to_string(u.left) + ", " + std::to_string(u.top) + ", " +
        std::to_string(u.right) + ", " + std::to_string(u.bottom) + "] in view units, " +
        NumberText(fit.selectionWidth) + " x " + NumberText(fit.selectionHeight) +
        " artwork units; visible area " + std::to_string(int64_t{f.right} - f.left) + " x " +
        std::to_string(int64_t{f.bottom} - f.top) + " view units, ";
    if (fit.frameFailed)
        text += "not known (ViewMapRectToViewAlt failed), so fitted whole (no margin) to ";
    else
        text += fit.margin ? "over 20 both ways, so fitted less the 10-unit margin to "
                           : "20 or less in a direction, so fitted whole (no margin) to ";
    text += NumberText(fit.visibleWidth) + " x " + NumberText(fit.visibleHeight) + " artwork units";
    if (!fit.zoomStaysBecause.empty())
        return text + "; " + fit.zoomStaysBecause + ", so the zoom stays";
    if (fit.zoomStays)
        return text + "; nothing to scale by, so the zoom stays";
    text += "; zoom asked " + NumberText(fit.zoomRequested);
    if (fit.zoomRequested != fit.zoom)
        text += ", held by the host at its limit " + NumberText(fit.zoom);
    return text;
}

} // namespace simhost
