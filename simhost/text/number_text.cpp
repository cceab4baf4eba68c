// ShortestDecimal: std::to_chars without a precision gives the shortest round-trip form.
// SecondsText: printf's %g, which rounds to six significant digits.
#include "simhost/text/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace simhost {

std::string ShortestDecimal(double value) {
    // The sign of a NaN means nothing to a reader, and libraries differ in printing it.
    if (std::isnan(value))
        return "nan";
    char digits[32]; // the longest form, "-2.2250738585072014e-308", takes 24
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, written.ptr);
}

std::string SecondsText(double seconds) {
    char text[32]; // "%g" takes at most 13 ("-1.23457e+308")
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

std::string CountOf(unsigned long long count, const std::string& noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

} // namespace simhost
