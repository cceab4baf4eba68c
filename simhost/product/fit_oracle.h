// What the Snugview fit command must make of a document and a view, worked out by the host from
// its own document and view model: the judge of the product checks, never the module's code.
//
// The command measures each targeted object (a group member by member wherever a clipping path
// lies inside it, a clipping group only by its direct clipping paths, any other object by its
// plain bounds), maps every measurement into view units and unites them, centres the view on the
// union and multiplies the zoom so that the union fits the visible area less 10 view units on
// each side (only when that area is over 20 units both ways). A measurement that is empty, or
// whose query failed, counts for nothing; with nothing left the view stays as it was. Nothing is
// ever set from a failed query's outputs: a failed selection query leaves the view as it was; an
// object whose type could not be read is measured as a single object, a member whose attributes
// could not be read is no clipping path; a visible area whose size in view units could not be
// read is fitted to whole; and when the visible area, its margin's mapping back, the union's
// size or the zoom could not be read, the view is centred but the zoom stays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/abi_types.h"
#include "simhost/state/document.h"
#include "simhost/state/view.h"

namespace simhost {

// A query of the fit that the host fails on purpose: the k-th call (from 1) of operation,
// counted from the command's start. The operations the prediction follows: MatchingFindArt,
// ArtGetType, ArtGetAttributes, ArtGetBounds, ArtGetTransformedBounds, ViewMapRectToView,
// ViewGetBounds, ViewMapRectToViewAlt, ViewMapRectToArtworkAlt, ViewGetZoom. Not the centre's
// mapping back (ViewMapRectToArtwork), the uniting of a group's members (MathUniteRects) or
// the queries that steer the walk through a group (MatchingFindArtInArt, GroupGetClipped,
// ArtGetFirstChild, ArtGetNextSibling): the product uses their answers unchecked, as it may.
struct FailedQuery {
    std::string operation;
    uint64_t k = 1;
};

struct PredictedFit {
    size_t targets = 0;           // objects the selection targets
    size_t counted = 0;           // of them, those whose measurement counts
    bool viewStays = true;        // nothing counted: neither centre nor zoom may change
    std::string viewStaysBecause; // a failed query, when one decided it

    IntRect united{};         // the union, in view units of the view before the command
    RealRect unitedArtwork{}; // the union mapped back through the pair that produced it
    RealPoint center{};       // where the view must be centred
    IntRect frame{};          // the visible area in view units, as the alternative pair reads it
    bool margin = false;      // the frame was over 20 units both ways, so the margin applies
    bool frameFailed = false; // the frame could not be read, so the margin does not apply
    double visibleWidth = 0;  // the area fitted to (less the margin when it applies), artwork
    double visibleHeight = 0;
    double selectionWidth = 0; // the union's size, artwork units
    double selectionHeight = 0;
    bool zoomStays = true;        // no size to fit, or no visible area to fit it into
    std::string zoomStaysBecause; // a failed query, when one decided it
    double zoomRequested = 0;     // the factor times the zoom read after centring
    double zoom = 0;              // the zoom the view must end with (held within the host's limits)
};

// The fit of the targeted art of document, seen through view as it is before the command.
PredictedFit PredictFit(const Document& document, const View& view,
                        const std::optional<FailedQuery>& failed = std::nullopt);

// The prediction in words, for a report: "union [l, t, r, b] in view units, centre (x, y); ...".
std::string DescribePrediction(const PredictedFit& fit);

// "(x, y)" and "[l, t, r, b]" with enough digits to tell two predictions apart.
std::string PointText(const RealPoint& point);
std::string NumberText(double value);

} // namespace simhost
