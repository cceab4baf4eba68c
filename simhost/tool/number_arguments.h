// Numbers given on the command line, read strictly: a value that is not what the option takes
// is refused in plain words instead of being wrapped, clamped or guessed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace simhost_tool {

// A whole number from 0 to 2^64 - 1, digits only; nullopt with the reason in error otherwise.
std::optional<uint64_t> ReadWholeNumber(const std::string& option, const std::string& text,
                                        std::string& error);

// A number of seconds from least to most (a decimal or exponent form, no sign needed);
// nullopt with the reason in error otherwise.
std::optional<double> ReadSeconds(const std::string& option, const std::string& text, double least,
                                  double most, std::string& error);

} // namespace simhost_tool
