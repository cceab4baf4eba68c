// JSON documents held whole, as nlohmann-json's values in the order their members were set (so
// that a written document keeps the order its format gives): what simhost writes (the trace, the
// validator's report and check list, sequence files) and the small documents it reads back
// whole (sequence files; the tests read every report this way).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "simhost/json/json_reader.h"

namespace simhost {

using Json = nlohmann::ordered_json;

// The document as text: compact when indent is negative, otherwise one member or element a line
// indented by that many spaces. Text that is not UTF-8 (whatever a module passed) is written with
// U+FFFD in place of each bad byte, never refused.
std::string JsonText(const Json& value, int indent = -1);

// The text read whole; nothing, with the error set, when it is not one JSON value.
std::optional<Json> ParseJsonDocument(std::string_view text, JsonError& error);

} // namespace simhost
