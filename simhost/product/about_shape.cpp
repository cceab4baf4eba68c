// The about message and the product page judged by their shape (about_shape.h).
#include "simhost/product/about_shape.h"

#include <regex>
#include <string_view>
#include <vector>

#include "simhost/product/product_names.h"
#include "simhost/text/number_text.h"

namespace simhost {

const char kAboutTextShape[] = "three lines: \"Snugview\" and its version (\"Snugview 1.2\"), an "
                               "empty line, the maker \"Vellumtide\" and a year (\"Vellumtide, "
                               "2024\")";
const char kProductPageShape[] =
    "an https address on the maker's site with the path \"/digital-downloads/snugview\"";

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (const char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

} // namespace

std::optional<std::string> AboutTextProblem(const std::string& text) {
    const std::vector<std::string> lines = Lines(text);
    if (lines.size() != 3)
        return CountOf(lines.size(), "line");
    // The product's name as its menu item shows it, then a version of dotted numbers.
    static const std::regex productAndVersion(std::string(kFitItemLabel) + " [0-9]+(\\.[0-9]+)*");
    if (!std::regex_match(lines[0], productAndVersion))
        return "the first line is not the product's name and version";
    if (!lines[1].empty())
        return "the second line is not empty";
    // The maker is the one whose shared submenu the about item sits in; the date ends the line
    // with its year.
    static const std::regex makerAndDate(std::string(kMakerName) + "\\b.*[0-9]{4}");
    if (!std::regex_match(lines[2], makerAndDate))
        return "the third line is not the maker and a date";
    return std::nullopt;
}

std::optional<std::string> ProductPageProblem(const std::string& address) {
    constexpr std::string_view kScheme = "https://";
    if (address.rfind(kScheme, 0) != 0)
        return std::string("not an https address");
    const std::string rest = address.substr(kScheme.size());
    const size_t slash = rest.find('/');
    const std::string host = rest.substr(0, slash);
    const std::string path = slash == std::string::npos ? std::string() : rest.substr(slash);
    // Which site is the maker's is left open; it must still be a host name, with a port or not.
    static const std::regex hostName("[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*(:[0-9]+)?");
    if (!std::regex_match(host, hostName))
        return "no host name (\"" + host + "\")";
    if (path != kProductPagePath)
        return "the path is \"" + path + "\"";
    return std::nullopt;
}

} // namespace simhost
