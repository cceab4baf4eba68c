// Text quoted as a JSON string: the one routine every string simhost writes as JSON goes through,
// whether in a document put together piece by piece (the comparison's page), in one written as it
// goes (JsonWriter), or shown so that no two values read alike.
#pragma once

#include <string>
#include <string_view>

#include "simhost/json/text_buffer.h"

namespace simhost {

// Where the quoted text goes.
enum class JsonPlace {
    Anywhere,
    // Inside an HTML script element, where "</script" would end the element and "<!--" would
    // change how it is read: every "<" is written as \u003c, which JSON reads as "<".
    ScriptElement,
};

// Appends the text in quotes, escaped as nlohmann-json escapes it; bytes that are not UTF-8
// become U+FFFD, so that a module's garbled text still gives valid JSON.
void AppendJsonString(TextBuffer& out, std::string_view text, JsonPlace place);

// The same, as a string of its own.
std::string JsonString(std::string_view text, JsonPlace place = JsonPlace::Anywhere);

// A whole JSON text made ready for a script element, as JsonPlace::ScriptElement quotes each
// string: outside strings JSON has no "<", so every "<" in it is written as \u003c.
std::string JsonForScriptElement(std::string_view json);

} // namespace simhost
