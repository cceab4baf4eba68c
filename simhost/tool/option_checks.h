// The checks of the numbers and folders given on the command line, as CLI11 validators: a value
// that is not what the option takes is refused in plain words instead of being wrapped, clamped or
// guessed. CLI11 names the option before the words: `--seed: expected a whole number from 0 to
// 18446744073709551615, found "-5"`.
#pragma once

#include <cstdint>

#include <CLI/CLI.hpp>

namespace simhost_tool {

// A whole number from least to most, digits only.
CLI::Validator WholeNumberFrom(uint64_t least, uint64_t most, const char* what = "a whole number");

// A number of seconds from least to most (a decimal or exponent form, no sign needed).
CLI::Validator SecondsFrom(double least, double most);

// A folder that exists (a file where the folder should be is refused too), before anything runs
// that would write into it.
CLI::Validator ExistingFolder();

} // namespace simhost_tool
