// The command line's number checks.
#include "simhost/tool/option_checks.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>

#include "simhost/text/number_text.h"

namespace simhost_tool {

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

} // namespace

CLI::Validator WholeNumberFrom(uint64_t least, uint64_t most, const char* what) {
    const std::string expected = std::string("expected ") + what + " from " +
                                 std::to_string(least) + " to " + std::to_string(most) + ", found ";
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            bool digitsOnly = !text.empty();
            for (char c : text)
                digitsOnly = digitsOnly && c >= '0' && c <= '9';
            uint64_t value = 0;
            const auto [end, failure] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            if (digitsOnly && failure == std::errc::result_out_of_range)
                return expected + Quoted(text) + " (too large)";
            if (!digitsOnly || failure != std::errc() || end != text.data() + text.size())
                return expected + Quoted(text);
            if (value < least || value > most)
                return expected + Quoted(text) + (value < least ? " (too small)" : " (too large)");
            return std::string();
        },
        "from " + std::to_string(least) + " to " + std::to_string(most));
}

CLI::Validator SecondsFrom(double least, double most) {
    const std::string expected = "expected a number of seconds from " +
                                 simhost::SecondsText(least) + " to " + simhost::SecondsText(most) +
                                 ", found ";
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            double value = 0;
            const auto [end, failure] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            if (text.empty() || failure != std::errc() || end != text.data() + text.size() ||
                !std::isfinite(value))
                return expected + Quoted(text);
            if (value < least || value > most)
                return expected + Quoted(text) + (value < least ? " (too short)" : " (too long)");
            return std::string();
        },
        "seconds, from " + simhost::SecondsText(least) + " to " + simhost::SecondsText(most));
}

CLI::Validator ExistingFolder() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::error_code error;
            if (!text.empty() && std::filesystem::is_directory(text, error))
                return std::string();
            return "expected a folder that exists, found " + Quoted(text);
        },
        "a folder");
}

} // namespace simhost_tool
