// The SVG picture of a session. Artwork y grows upward and SVG y grows downward, so every
// vertical position is flipped about the top of the frame.
//
// Any finite coordinates must give a picture a renderer accepts: distances are taken between
// halves of coordinates, which cannot overflow even between the largest doubles, and every
// pixel position is finite.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "simhost/report/svg_picture.h"
#include "simhost/text/number_text.h"
#include "simhost/text/xml_text.h"

namespace simhost {

namespace {

constexpr double kPictureWidth = 960.0; // pixels, before the margin
constexpr double kMargin = 40.0;
constexpr double kLegendLine = 16.0;
constexpr double kLegendHeight = 28.0;
// Art smaller than this on the picture is drawn this size, centred where it is, and marked.
constexpr double kSmallestArt = 4.0;
constexpr double kLabelLine = 12.0;     // pixels from one label line to the next
constexpr double kLabelCell = 8.0;      // horizontal grain of the labels' room
constexpr double kLabelCharWidth = 6.2; // of 11-pixel sans-serif, about
constexpr double kLabelInset = 3.0; // pixels between a label and its art's edge or the picture's
constexpr size_t kLabelCharsConsidered = 64;
constexpr int kLabelTries = 40;

struct Frame {
    RealRect area;    // artwork coordinates shown
    double halfScale; // pixels per half artwork unit
    double legendHeight;

    // Clamped well outside the picture, so that far-off art stays a finite, sane number.
    double X(double x) const { return Clamp((x * 0.5 - area.left * 0.5) * halfScale + kMargin); }
    double Y(double y) const {
        return Clamp((area.top * 0.5 - y * 0.5) * halfScale + kMargin + legendHeight);
    }
    static double Clamp(double pixel) { return std::clamp(pixel, -1.0e5, 1.0e5); }
};

std::string Number(double value) {
    return FixedDecimal(std::isfinite(value) ? value : 0.0, 2);
}

// The rectangle with infinite sides brought to the largest doubles; none when a side is NaN.
std::optional<RealRect> Finite(const RealRect& r) {
    if (std::isnan(r.left) || std::isnan(r.top) || std::isnan(r.right) || std::isnan(r.bottom))
        return std::nullopt;
    auto finite = [](double v) { return std::clamp(v, -DBL_MAX, DBL_MAX); };
    return RealRect{finite(r.left), finite(r.top), finite(r.right), finite(r.bottom)};
}

double Plus(double a, double b) {
    return std::clamp(a + b, -DBL_MAX, DBL_MAX);
}

RealRect FrameArea(const Document& document, const TransformedBoundsTable& bounds,
                   const PictureViews& views) {
    std::optional<RealRect> area;
    auto include = [&](const RealRect& r) {
        const std::optional<RealRect> finite = Finite(r);
        if (!finite || IsEmpty(*finite))
            return;
        area = area ? UniteRects(*area, *finite) : *finite;
    };
    include(views.before);
    include(views.after);
    document.ForEach([&](Art& art) {
        if (art.isTargeted())
            include(bounds.Of(art));
    });
    if (!area)
        area = RealRect{-1.0, 1.0, 1.0, -1.0};
    const double padH = std::max((area->right * 0.5 - area->left * 0.5) * 0.1, 1.0);
    const double padV = std::max((area->top * 0.5 - area->bottom * 0.5) * 0.1, 1.0);
    return {Plus(area->left, -padH), Plus(area->top, padV), Plus(area->right, padH),
            Plus(area->bottom, -padV)};
}

// Pixel rectangle of an artwork rectangle; one smaller than smallest in a direction is widened
// to it about its centre, and says so.
struct PixelRect {
    double x, y, width, height;
    bool widened;
};

PixelRect ToPixels(const Frame& frame, const RealRect& r, double smallest) {
    PixelRect p{frame.X(r.left), frame.Y(r.top), std::max(frame.X(r.right) - frame.X(r.left), 0.0),
                std::max(frame.Y(r.bottom) - frame.Y(r.top), 0.0), false};
    if (p.width < smallest) {
        p.x += p.width / 2 - smallest / 2;
        p.width = smallest;
        p.widened = true;
    }
    if (p.height < smallest) {
        p.y += p.height / 2 - smallest / 2;
        p.height = smallest;
        p.widened = true;
    }
    return p;
}

void Rectangle(std::ostream& out, const PixelRect& p, const std::string& style) {
    out << "  <rect x=\"" << Number(p.x) << "\" y=\"" << Number(p.y) << "\" width=\""
        << Number(p.width) << "\" height=\"" << Number(p.height) << "\" " << style << "/>\n";
}

// Where labels may go: a label moves down a line at a time while it would print over one placed
// before (nested objects often share a corner).
class LabelRoom {
public:
    // The baseline for a label of length characters that wants to start at (x, y).
    double Place(double x, double y, size_t length) {
        const double width = kLabelCharWidth * double(std::min(length, kLabelCharsConsidered));
        const auto first = static_cast<int64_t>(std::floor(x / kLabelCell));
        const auto last = static_cast<int64_t>(std::floor((x + width) / kLabelCell));
        const auto line = static_cast<int64_t>(std::floor(y / kLabelLine));
        for (int tried = 0; tried < kLabelTries; ++tried) {
            if (Free(line + tried, first, last)) {
                Take(line + tried, first, last);
                return y + tried * kLabelLine;
            }
        }
        return y; // crowded beyond reason: print over the others rather than far away
    }

private:
    static uint64_t Cell(int64_t line, int64_t cell) {
        // Pixel positions are clamped to +-1e5, so both fit in 32 bits with room.
        return (static_cast<uint64_t>(line + (int64_t{1} << 31)) << 32) |
               static_cast<uint32_t>(cell + (int64_t{1} << 31));
    }
    bool Free(int64_t line, int64_t first, int64_t last) const {
        for (int64_t cell = first; cell <= last; ++cell) {
            if (taken_.count(Cell(line, cell)) != 0)
                return false;
        }
        return true;
    }
    void Take(int64_t line, int64_t first, int64_t last) {
        for (int64_t cell = first; cell <= last; ++cell)
            taken_.insert(Cell(line, cell));
    }

    std::unordered_set<uint64_t> taken_;
};

// The picture's own size in pixels: labels are kept within it.
struct PictureBox {
    double width;
    double top; // below the legend
    double bottom;
};

// Where a label's text goes, its whole width inside the picture: it starts just inside its art
// and moves down past labels placed before; one that would run past the right edge ends there
// instead (anchored at its end, so that the true width of the font cannot carry it out), and
// one of art reaching above or below the picture is brought inside.
struct LabelPlace {
    double x, y;
    bool anchoredAtEnd;
};

LabelPlace PlaceLabel(LabelRoom& labels, const PictureBox& box, const PixelRect& art,
                      size_t length) {
    const double width = kLabelCharWidth * double(std::min(length, kLabelCharsConsidered));
    double left = std::max(art.x + kLabelInset, kLabelInset);
    const bool anchoredAtEnd = left + width > box.width - kLabelInset;
    if (anchoredAtEnd)
        left = std::max(box.width - kLabelInset - width, kLabelInset);
    const double wanted =
        std::clamp(art.y + kLabelLine, box.top + kLabelLine, box.bottom - kLabelInset);
    const double y = std::min(labels.Place(left, wanted, length), box.bottom - kLabelInset);
    return {anchoredAtEnd ? left + width : left, y, anchoredAtEnd};
}

// Inside a clipping group only the clipping paths show where art can be seen; the members they
// hide are drawn faint. Walked in pre-order without recursion: groups nest very deep. Called
// once for the unselected art and once for the selection, which is drawn over it.
void DrawArt(std::ostream& out, const Frame& frame, const PictureBox& box, const Document& document,
             const TransformedBoundsTable& bounds, LabelRoom& labels, bool selected) {
    std::vector<bool> hiddenAtDepth{false};
    document.ForEachBelow(nullptr, [&](Art& art, size_t depth) {
        const bool hidden = hiddenAtDepth[depth - 1] ||
                            (art.parent != nullptr && art.parent->clipped && !art.isClipPath());
        if (hiddenAtDepth.size() <= depth)
            hiddenAtDepth.resize(depth + 1);
        hiddenAtDepth[depth] = hidden;

        if (art.isTargeted() != selected)
            return;
        const std::optional<RealRect> r = Finite(bounds.Of(art));
        if (!r || IsEmpty(*r))
            return;
        std::string style;
        if (art.isTargeted())
            style = "selected";
        else if (art.isGroup())
            style = "group";
        else if (art.isClipPath())
            style = "clip-path";
        else
            style = hidden ? "art hidden" : "art";
        const PixelRect p = ToPixels(frame, *r, kSmallestArt);
        if (p.widened)
            style += " small";
        Rectangle(out, p, "class=\"" + style + "\"");
        // Art wholly beyond the picture's edges is not seen, and a label at the edge would
        // point at something else.
        if (art.name.empty() || p.x > box.width || p.x + p.width < 0 || p.y > box.bottom ||
            p.y + p.height < box.top)
            return;
        const LabelPlace label = PlaceLabel(labels, box, p, art.name.size());
        out << "  <text x=\"" << Number(label.x) << "\" y=\"" << Number(label.y) << "\""
            << (label.anchoredAtEnd ? " text-anchor=\"end\"" : "") << ">" << XmlEscape(art.name)
            << "</text>\n";
    });
}

} // namespace

void WriteSvgPicture(const Document& document, const PictureViews& views, std::ostream& out,
                     const std::string& warning) {
    const TransformedBoundsTable bounds(document);
    Frame frame{FrameArea(document, bounds, views), 1.0,
                kLegendHeight + (warning.empty() ? 0.0 : kLegendLine)};
    frame.halfScale = kPictureWidth / (frame.area.right * 0.5 - frame.area.left * 0.5);
    const double halfHeight = frame.area.top * 0.5 - frame.area.bottom * 0.5;
    const double pictureHeight = std::min(halfHeight * frame.halfScale, 4.0 * kPictureWidth);
    const double totalWidth = kPictureWidth + 2 * kMargin;
    const double totalHeight = pictureHeight + 2 * kMargin + frame.legendHeight;

    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Number(totalWidth)
        << "\" height=\"" << Number(totalHeight) << "\" viewBox=\"0 0 " << Number(totalWidth) << " "
        << Number(totalHeight) << "\">\n"
        << "  <style>\n"
        << "    text { font: 11px sans-serif; fill: #333; }\n"
        << "    .warning { fill: #c62828; font-weight: bold; }\n"
        << "    .art { fill: #cfd8dc; fill-opacity: 0.5; stroke: #607d8b; stroke-width: 1; }\n"
        << "    .hidden { fill-opacity: 0.15; stroke-opacity: 0.35; }\n"
        << "    .group { fill: none; stroke: #9e9e9e; stroke-width: 1; stroke-dasharray: 2 3; }\n"
        << "    .clip-path { fill: none; stroke: #8e24aa; stroke-width: 1.5; }\n"
        << "    .selected { fill: #ffb300; fill-opacity: 0.35; stroke: #ef6c00; stroke-width: 2; "
           "}\n"
        << "    .small { stroke-dasharray: 1 1; }\n"
        << "    .view-before { fill: none; stroke: #1565c0; stroke-width: 2; "
           "stroke-dasharray: 8 5; }\n"
        << "    .view-after { fill: none; stroke: #2e7d32; stroke-width: 2.5; }\n"
        << "  </style>\n"
        << "  <rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "  <text x=\"" << Number(kMargin) << "\" y=\"20\">selection: orange; visible area "
        << "before: dashed blue; after: solid green; clipping paths: purple; too small to see: "
        << "dotted, at " << ShortestDecimal(kSmallestArt) << " px</text>\n";
    if (!warning.empty())
        out << "  <text class=\"warning\" x=\"" << Number(kMargin) << "\" y=\""
            << Number(20 + kLegendLine) << "\">" << XmlEscape(warning) << "</text>\n";
    out << "  <svg x=\"0\" y=\"" << Number(frame.legendHeight) << "\" width=\""
        << Number(totalWidth) << "\" height=\"" << Number(totalHeight - frame.legendHeight)
        << "\" overflow=\"hidden\">\n";
    out << "  <g transform=\"translate(0 " << Number(-frame.legendHeight) << ")\">\n";
    const PictureBox box{totalWidth, frame.legendHeight, totalHeight};
    LabelRoom labels;
    DrawArt(out, frame, box, document, bounds, labels, false);
    DrawArt(out, frame, box, document, bounds, labels, true);
    for (const auto& [area, style] : {std::pair{views.before, "class=\"view-before\""},
                                      std::pair{views.after, "class=\"view-after\""}}) {
        if (const std::optional<RealRect> r = Finite(area))
            Rectangle(out, ToPixels(frame, *r, 1.0), style);
    }
    out << "  </g>\n  </svg>\n</svg>\n";
}

} // namespace simhost
