// Reading what `simhost validate` wrote: its JSON report, and the word its console shows for
// each status. Shared by the validator's test files.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace cli_testing {

// The JSON file parsed; a discarded value (is_object() false) when it is missing or malformed.
nlohmann::json ReadJson(const std::string& path);

// How the console shows each status, eight columns wide.
std::string StatusWord(const std::string& status);

} // namespace cli_testing
