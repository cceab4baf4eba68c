// The picture: artwork y grows upward while SVG y grows downward, the selection is highlighted,
// the visible areas are dashed before and solid after, and names are escaped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "simhost/report/svg_picture.h"

namespace simhost_self {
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

// Every number of the picture, as written in its attributes.
std::vector<std::string> Numbers(const std::string& svg) {
    const std::regex number("(?:x|y|width|height)=\"([^\"]*)\"");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), number);
         it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1]);
    return found;
}

TEST(Picture, BoundsNearTheLargestDoublesGiveFiniteNumbers) {
    simhost::Document document;
    document.Select(document.AddPath("everything", {-1.7e308, 1.7e308, 1.7e308, -1.7e308}));
    document.AddPath("speck", {0, 1, 1, 0});
    std::ostringstream out;

    simhost::WriteSvgPicture(document, {{-400, 300, 400, -300}, {-1e308, 1e308, 1e308, -1e308}},
                             out);
    const std::string svg = out.str();

    const std::vector<std::string> numbers = Numbers(svg);
    ASSERT_GT(numbers.size(), 8u);
    for (const std::string& text : numbers) {
        if (text.find('%') != std::string::npos)
            continue; // the white background's 100%
        const double value = std::stod(text);
        EXPECT_TRUE(std::isfinite(value)) << text;
    }
    EXPECT_GT(RectLabelled(svg, "everything").height, 100.0);
}

TEST(Picture, ObjectsFarApartStayVisible) {
    simhost::Document document;
    document.Select(document.AddPath("west", {0, 10, 10, 0}));
    document.Select(document.AddPath("east", {1e7, 10, 1e7 + 10, 0}));
    std::ostringstream out;

    simhost::WriteSvgPicture(document, {{-400, 300, 400, -300}, {-2e5, 1.5e5, 1.02e7, -1.5e5}},
                             out);
    const std::string svg = out.str();

    for (const char* label : {"west", "east"}) {
        const DrawnRect drawn = RectLabelled(svg, label);
        EXPECT_GE(drawn.width, 3.0) << label;
        EXPECT_GE(drawn.height, 3.0) << label;
    }
    EXPECT_LT(RectLabelled(svg, "west").x + 100, RectLabelled(svg, "east").x);
    EXPECT_NE(svg.find("class=\"selected small\""), std::string::npos);
}

TEST(Picture, LabelsOfNestedObjectsDoNotOverlap) {
    simhost::Document document;
    simhost::Art& outer = document.AddGroup("outer");
    simhost::Art& inner = document.AddGroup("inner", &outer);
    document.AddPath("leaf", {0, 100, 100, 0}, &inner);
    document.AddPath("aside", {0, 100, 100, 0});
    std::ostringstream out;

    simhost::WriteSvgPicture(document, {{-400, 300, 400, -300}, {-400, 300, 400, -300}}, out);
    const std::string svg = out.str();

    const std::regex label("<text x=\"([-0-9.]+)\" y=\"([-0-9.]+)\">(outer|inner|leaf|aside)<");
    std::vector<double> baselines;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), label);
         it != std::sregex_iterator(); ++it)
        baselines.push_back(std::stod((*it)[2]));
    ASSERT_EQ(baselines.size(), 4u) << svg;
    std::sort(baselines.begin(), baselines.end());
    for (size_t i = 1; i < baselines.size(); ++i)
        EXPECT_GE(baselines[i] - baselines[i - 1], 11.0) << svg;
}

TEST(Picture, AWarningIsShownOnThePicture) {
    simhost::Document document;
    document.AddPath("a&b", {0, 10, 10, 0});
    std::ostringstream out;

    simhost::WriteSvgPicture(document, {{-400, 300, 400, -300}, {-40, 30, 40, -30}}, out,
                             "zoom held at 1/32 & more");

    EXPECT_NE(out.str().find("<text class=\"warning\" x=\"40.00\" y=\"36.00\">zoom held at 1/32 "
                             "&amp; more</text>"),
              std::string::npos)
        << out.str();
}

// Each rectangle's class and label in the order drawn: the one drawn last is on top.
std::vector<std::string> DrawnInOrder(const std::string& svg) {
    const std::regex drawn("class=\"([a-z ]+)\"/>\n  <text[^>]*>([^<]*)</text>");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), drawn);
         it != std::sregex_iterator(); ++it)
        found.push_back((*it)[2].str() + " (" + (*it)[1].str() + ")");
    return found;
}

TEST(Picture, TheSelectionIsDrawnOverUnselectedArtEachInTheDocumentsOrder) {
    simhost::Document document;
    document.AddPath("first", {0, 10, 10, 0});
    document.Select(document.AddPath("chosen", {20, 30, 30, 20}));
    simhost::Art& group = document.AddGroup("group");
    document.Select(document.AddPath("chosen inside", {40, 50, 50, 40}, &group));
    document.AddPath("backdrop", {-1000, 1000, 1000, -1000});
    std::ostringstream out;

    simhost::WriteSvgPicture(document, {{-400, 300, 400, -300}, {-50, 60, 60, -50}}, out);

    const std::vector<std::string> expected = {"first (art)", "group (group)", "backdrop (art)",
                                               "chosen (selected)", "chosen inside (selected)"};
    EXPECT_EQ(DrawnInOrder(out.str()), expected) << out.str();
}

struct LabelCase {
    const char* label;
    RealRect bounds;  // of an unselected path
    const char* text; // the label's element as written; "" for none
};

// The picture's view box: width, height.
std::pair<double, double> ViewBox(const std::string& svg) {
    std::smatch match;
    const std::regex box("viewBox=\"0 0 ([0-9.]+) ([0-9.]+)\"");
    if (!std::regex_search(svg, match, box))
        return {0, 0};
    return {std::stod(match[1]), std::stod(match[2])};
}

// A label reads whole inside the picture even when its art runs past an edge. Framed on the view
// below, the picture is 1040 x 828 pixels, the legend 28 high, artwork x -440 .. 440 and
// y 330 .. -330 drawn at 12/11 pixels a unit from pixel 40 across and 68 down.
TEST(Picture, LabelsStayWholeInsideThePicture) {
    const LabelCase cases[] = {
        {"Inside", {0, 100, 100, 0}, R"(<text x="523.00" y="330.91">unselected backdrop</text>)"},
        {"NearTheRightEdge",
         {450, 100, 2000, 0},
         R"(<text x="1037.00" y="330.91" text-anchor="end">unselected backdrop</text>)"},
        {"PastTheLeftEdge",
         {-2000, 100, -450, 0},
         R"(<text x="3.00" y="330.91">unselected backdrop</text>)"},
        {"PastTheTop",
         {0, 5000, 100, 0},
         R"(<text x="523.00" y="40.00">unselected backdrop</text>)"},
        {"AtTheBottomEdge",
         {0, -360, 100, -5200},
         R"(<text x="523.00" y="825.00">unselected backdrop</text>)"},
        {"WhollyOutside", {0, -500, 100, -5200}, ""},
    };
    for (const LabelCase& c : cases) {
        simhost::Document document;
        document.AddPath("unselected backdrop", c.bounds);
        std::ostringstream out;

        simhost::WriteSvgPicture(document, {{-400, 300, 400, -300}, {-400, 300, 400, -300}}, out);
        const std::string svg = out.str();

        const auto [width, height] = ViewBox(svg);
        ASSERT_EQ(width, 1040.0) << svg;
        ASSERT_EQ(height, 828.0) << svg;
        const size_t label = svg.find(">unselected backdrop</text>");
        if (*c.text == '\0') {
            EXPECT_EQ(label, std::string::npos) << c.label << "\n" << svg;
            continue;
        }
        EXPECT_NE(svg.find(c.text), std::string::npos) << c.label << "\n" << svg;
        // Whatever the font: the text ends by the right edge, and at 7 pixels a letter (wider
        // than 11-pixel sans-serif) starts inside the left one.
        const std::regex element("<text x=\"([-0-9.]+)\" y=\"([-0-9.]+)\"( text-anchor=\"end\")?"
                                 ">unselected backdrop<");
        std::smatch match;
        ASSERT_TRUE(std::regex_search(svg, match, element)) << c.label;
        const double x = std::stod(match[1]), y = std::stod(match[2]);
        const double textWidth = 7.0 * double(std::string("unselected backdrop").size());
        const double start = match[3].matched ? x - textWidth : x;
        EXPECT_GE(start, 0.0) << c.label;
        EXPECT_LE(start + textWidth, width) << c.label;
        EXPECT_GE(y - 11, 28.0) << c.label << ": the label runs into the legend";
        EXPECT_LE(y, height) << c.label;
    }
}

} // namespace
} // namespace simhost_self
