// Reading what `simhost validate` wrote: its JSON report, and the word its console shows for
// each status. Shared by the validator's test files.
#pragma once

#include <string>

#include "simhost/json/json_document.h"

namespace cli_testing {

// The JSON text read through simhost's JSON layer; null (is_object() false) when it is not JSON.
simhost::Json ParseJson(const std::string& text);
// The JSON file read; null when it is missing or malformed.
simhost::Json ReadJson(const std::string& path);

// How the console shows each status, eight columns wide.
std::string StatusWord(const std::string& status);

} // namespace cli_testing
