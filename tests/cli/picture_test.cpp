// The picture: artwork y grows upward while SVG y grows downward, the selection is highlighted,
// the visible areas are dashed before and solid after, and names are escaped.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "simhost/picture/picture.h"

namespace cli_testing {
namespace {

struct DrawnRect {
    double x, y, width, height;
};

// The rectangle drawn just before the label text.
DrawnRect RectLabelled(const std::string& svg, const std::string& label) {
    const std::regex pattern("<rect x=\"([-0-9.]+)\" y=\"([-0-9.]+)\" width=\"([-0-9.]+)\" "
                             "height=\"([-0-9.]+)\"[^\n]*\n  <text[^>]*>" +
                             label + "</text>");
    std::smatch match;
    if (!std::regex_search(svg, match, pattern)) {
        ADD_FAILURE() << "no rectangle labelled " << label << " in\n" << svg;
        return {};
    }
    return {std::stod(match[1]), std::stod(match[2]), std::stod(match[3]), std::stod(match[4])};
}

TEST(Picture, FlipsArtworkYAndMarksSelectionAndViews) {
    simhost::Document document;
    document.Select(document.AddPath("high", {0, 200, 100, 100}));
    document.AddPath("low", {0, -100, 100, -200});
    document.AddPath("a<b", {200, 50, 300, 0});
    std::ostringstream out;

    simhost::WriteSvgPicture(document, {{-400, 300, 400, -300}, {-50, 250, 150, 50}}, out);
    const std::string svg = out.str();

    const DrawnRect high = RectLabelled(svg, "high");
    const DrawnRect low = RectLabelled(svg, "low");
    EXPECT_LT(high.y, low.y) << "higher art must be drawn nearer the top";
    EXPECT_NEAR(high.width, high.height, 0.02);
    EXPECT_NE(svg.find("class=\"selected\"/>\n  <text x=\""), std::string::npos);
    RectLabelled(svg, "a&lt;b");
    EXPECT_NE(svg.find("\" class=\"view-before\"/>"), std::string::npos);
    EXPECT_NE(svg.find("\" class=\"view-after\"/>"), std::string::npos);
    EXPECT_NE(svg.find(".view-before { fill: none; stroke: #1565c0; stroke-width: 2; "
                       "stroke-dasharray"),
              std::string::npos);
}

TEST(Picture, HiddenArtOfAClippingGroupIsDrawnFaint) {
    simhost::Document document;
    simhost::Art& clip = document.AddClipGroup("clip");
    document.AddClipPath("mask", {0, 10, 10, 0}, clip);
    document.AddPath("hidden", {-1e9, 1e9, 1e9, -1e9}, &clip);
    document.Select(clip);
    std::ostringstream out;

    simhost::WriteSvgPicture(document, {{-40, 30, 40, -30}, {-5, 15, 15, -5}}, out);
    const std::string svg = out.str();

    EXPECT_NE(svg.find("class=\"art hidden\"/>\n  <text"), std::string::npos) << svg;
    EXPECT_NE(svg.find("class=\"clip-path\"/>\n  <text"), std::string::npos) << svg;
    // Art far beyond the frame is cut, not scaled into the picture.
    const DrawnRect mask = RectLabelled(svg, "mask");
    EXPECT_GT(mask.width, 50.0);
}

} // namespace
} // namespace cli_testing
