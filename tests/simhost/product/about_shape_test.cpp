// The about message and the product page are held to their shape, not to one build's wording:
// other wording of the right shape passes, each way of breaking the shape is named.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "simhost/product/about_shape.h"

namespace simhost_self {
namespace {

struct ShapeCase {
    const char* text;
    const char* problem; // null: the shape is right
};

std::string Shown(const std::optional<std::string>& problem) {
    return problem ? *problem : std::string("(right shape)");
}

TEST(AboutShape, AcceptsAnyWordingOfThreeLinesAndNamesWhatBreaksThem) {
    const ShapeCase cases[] = {
        {"Snugview 25.3\n\nVellumtide, 2024", nullptr},
        {"Snugview 25.3\n\nVellumtide Software, 2024", nullptr},
        {"Snugview 3\n\nVellumtide, 12 March 2024", nullptr},
        {"Snugview 25.3.1\n\nVellumtide 2025", nullptr},
        {"Snugview 25.3\nVellumtide, 2024", "2 lines"},
        {"Snugview 25.3\n\nVellumtide, 2024\n", "4 lines"},
        {"Snugview 25.3", "1 line"},
        {"Snugview\n\nVellumtide, 2024", "the first line is not the product's name and version"},
        {"Snugview Pro 25.3\n\nVellumtide, 2024",
         "the first line is not the product's name and version"},
        {"snugview 25.3\n\nVellumtide, 2024",
         "the first line is not the product's name and version"},
        {"Snugview 25.3\n \nVellumtide, 2024", "the second line is not empty"},
        {"Snugview 25.3\n\nAnother Maker, 2024", "the third line is not the maker and a date"},
        {"Snugview 25.3\n\nVellumtideware, 2024", "the third line is not the maker and a date"},
        {"Snugview 25.3\n\nVellumtide Software", "the third line is not the maker and a date"},
    };
    for (const ShapeCase& c : cases) {
        const std::optional<std::string> problem = simhost::AboutTextProblem(c.text);
        EXPECT_EQ(Shown(problem), c.problem != nullptr ? c.problem : "(right shape)") << c.text;
    }
}

TEST(ProductPageShape, AcceptsAnyHostOfTheMakerAndHoldsSchemeAndPath) {
    const ShapeCase cases[] = {
        {"https://www.vellumtide.com/digital-downloads/snugview", nullptr},
        {"https://downloads.vellumtide.net/digital-downloads/snugview", nullptr},
        {"https://vellumtide.com:8443/digital-downloads/snugview", nullptr},
        {"http://www.vellumtide.com/digital-downloads/snugview", "not an https address"},
        {"www.vellumtide.com/digital-downloads/snugview", "not an https address"},
        // The scheme opens the address; one further in is none.
        {"see https://www.vellumtide.com/digital-downloads/snugview", "not an https address"},
        {"https:///digital-downloads/snugview", "no host name (\"\")"},
        {"https://www vellumtide/digital-downloads/snugview", "no host name (\"www vellumtide\")"},
        {"https://www.vellumtide.com/downloads/snugview", "the path is \"/downloads/snugview\""},
        {"https://www.vellumtide.com/digital-downloads/snugview/",
         "the path is \"/digital-downloads/snugview/\""},
        {"https://www.vellumtide.com", "the path is \"\""},
    };
    for (const ShapeCase& c : cases) {
        const std::optional<std::string> problem = simhost::ProductPageProblem(c.text);
        EXPECT_EQ(Shown(problem), c.problem != nullptr ? c.problem : "(right shape)") << c.text;
    }
}

} // namespace
} // namespace simhost_self
