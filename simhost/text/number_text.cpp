// ShortestDecimal: std::to_chars without a precision gives the shortest round-trip form.
// SecondsText: printf's %g, which rounds to six significant digits.
// FixedDecimal: printf's %f, measured first, as a large number takes hundreds of digits.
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

std::string FixedDecimal(double value, int places) {
    const int length = std::snprintf(nullptr, 0, "%.*f", places, value);
    if (length <= 0)
        return {};
    std::string text(static_cast<size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", places, value);
    return text;
}

std::string CountOf(unsigned long long count, const std::string& noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

} // namespace simhost
