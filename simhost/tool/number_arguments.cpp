// Strict reading of command-line numbers.
#include "simhost/tool/number_arguments.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace simhost_tool {

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string Plain(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

std::optional<uint64_t> ReadWholeNumber(const std::string& option, const std::string& text,
                                        std::string& error) {
    const std::string takes =
        option + " takes a whole number from 0 to " + std::to_string(UINT64_MAX) + ", not ";
    bool digitsOnly = !text.empty();
    for (char c : text)
        digitsOnly = digitsOnly && c >= '0' && c <= '9';
    if (!digitsOnly) {
        error = takes + Quoted(text);
        return std::nullopt;
    }
    uint64_t value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure == std::errc::result_out_of_range) {
        error = takes + Quoted(text) + " (too large)";
        return std::nullopt;
    }
    if (failure != std::errc() || end != text.data() + text.size()) {
        error = takes + Quoted(text);
        return std::nullopt;
    }
    return value;
}

std::optional<double> ReadSeconds(const std::string& option, const std::string& text, double least,
                                  double most, std::string& error) {
    const std::string takes = option + " takes a number of seconds from " + Plain(least) + " to " +
                              Plain(most) + ", not " + Quoted(text);
    double value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || failure != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        error = takes;
        return std::nullopt;
    }
    if (value < least || value > most) {
        error = takes + (value < least ? " (too short)" : " (too long)");
        return std::nullopt;
    }
    return value;
}

} // namespace simhost_tool
