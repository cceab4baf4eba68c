// The SVG picture of a session. Artwork y grows upward and SVG y grows downward, so every
// vertical position is flipped about the top of the frame.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "simhost/picture/picture.h"
#include "simhost/text/xml_text.h"

namespace simhost {

namespace {

constexpr double kPictureWidth = 960.0; // pixels, before the margin
constexpr double kMargin = 40.0;
constexpr double kLegendHeight = 28.0;

struct Frame {
    RealRect area; // artwork coordinates shown
    double scale;  // pixels per artwork unit

    // Clamped well outside the picture, so that far-off art stays a finite, sane number.
    double X(double x) const { return Clamp((x - area.left) * scale + kMargin); }
    double Y(double y) const { return Clamp((area.top - y) * scale + kMargin + kLegendHeight); }
    static double Clamp(double pixel) { return std::clamp(pixel, -1.0e5, 1.0e5); }
};

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

bool IsEmpty(const RealRect& r) {
    return r.left > r.right || r.bottom > r.top;
}

RealRect FrameArea(const Document& document, const PictureViews& views) {
    RealRect area = UniteRects(views.before, views.after);
    for (const Art* art : document.Selection()) {
        const RealRect bounds = art->TransformedBounds();
        if (!IsEmpty(bounds))
            area = UniteRects(area, bounds);
    }
    const double padH = std::max((area.right - area.left) * 0.05, 1.0);
    const double padV = std::max((area.top - area.bottom) * 0.05, 1.0);
    return {area.left - padH, area.top + padV, area.right + padH, area.bottom - padV};
}

void Rectangle(std::ostream& out, const Frame& frame, const RealRect& r, const std::string& style) {
    const double left = frame.X(r.left);
    const double top = frame.Y(r.top);
    out << "  <rect x=\"" << Number(left) << "\" y=\"" << Number(top) << "\" width=\""
        << Number(std::max(frame.X(r.right) - left, 0.0)) << "\" height=\""
        << Number(std::max(frame.Y(r.bottom) - top, 0.0)) << "\" " << style << "/>\n";
}

// Inside a clipping group only the clipping paths show where art can be seen; the members they
// hide are drawn faint.
void DrawArt(std::ostream& out, const Frame& frame, const Art& art, bool hidden) {
    const RealRect bounds = art.TransformedBounds();
    const bool selected = art.isTargeted();
    if (!IsEmpty(bounds)) {
        std::string style;
        if (art.isGroup())
            style = "class=\"group\"";
        else if (art.isClipPath())
            style = "class=\"clip-path\"";
        else
            style = hidden ? "class=\"art hidden\"" : "class=\"art\"";
        if (selected)
            style = "class=\"selected\"";
        Rectangle(out, frame, bounds, style);
        if (!art.name.empty())
            out << "  <text x=\"" << Number(frame.X(bounds.left) + 3) << "\" y=\""
                << Number(frame.Y(bounds.top) + 12) << "\">" << XmlEscape(art.name) << "</text>\n";
    }
    for (const Art* member : art.members)
        DrawArt(out, frame, *member, hidden || (art.clipped && !member->isClipPath()));
}

} // namespace

void WriteSvgPicture(const Document& document, const PictureViews& views, std::ostream& out) {
    Frame frame{FrameArea(document, views), 1.0};
    const double width = frame.area.right - frame.area.left;
    const double height = frame.area.top - frame.area.bottom;
    frame.scale = kPictureWidth / width;
    const double pictureHeight = std::min(height * frame.scale, 4.0 * kPictureWidth);
    const double totalWidth = kPictureWidth + 2 * kMargin;
    const double totalHeight = pictureHeight + 2 * kMargin + kLegendHeight;

    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Number(totalWidth)
        << "\" height=\"" << Number(totalHeight) << "\" viewBox=\"0 0 " << Number(totalWidth) << " "
        << Number(totalHeight) << "\">\n"
        << "  <style>\n"
        << "    text { font: 11px sans-serif; fill: #333; }\n"
        << "    .art { fill: #cfd8dc; fill-opacity: 0.5; stroke: #607d8b; stroke-width: 1; }\n"
        << "    .hidden { fill-opacity: 0.15; stroke-opacity: 0.35; }\n"
        << "    .group { fill: none; stroke: #9e9e9e; stroke-width: 1; stroke-dasharray: 2 3; }\n"
        << "    .clip-path { fill: none; stroke: #8e24aa; stroke-width: 1.5; }\n"
        << "    .selected { fill: #ffb300; fill-opacity: 0.35; stroke: #ef6c00; stroke-width: 2; "
           "}\n"
        << "    .view-before { fill: none; stroke: #1565c0; stroke-width: 2; "
           "stroke-dasharray: 8 5; }\n"
        << "    .view-after { fill: none; stroke: #2e7d32; stroke-width: 2.5; }\n"
        << "  </style>\n"
        << "  <rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "  <text x=\"" << Number(kMargin) << "\" y=\"20\">selection: orange; visible area "
        << "before: dashed blue; after: solid green; clipping paths: purple</text>\n";
    out << "  <svg x=\"0\" y=\"" << Number(kLegendHeight) << "\" width=\"" << Number(totalWidth)
        << "\" height=\"" << Number(totalHeight - kLegendHeight) << "\" overflow=\"hidden\">\n";
    out << "  <g transform=\"translate(0 " << Number(-kLegendHeight) << ")\">\n";
    for (const Art* art : document.topLevel())
        DrawArt(out, frame, *art, false);
    Rectangle(out, frame, views.before, "class=\"view-before\"");
    Rectangle(out, frame, views.after, "class=\"view-after\"");
    out << "  </g>\n  </svg>\n</svg>\n";
}

} // namespace simhost
