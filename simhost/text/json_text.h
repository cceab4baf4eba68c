// Text placed in a JSON document (the validator's report), written without a JSON library so
// that only the scene reader depends on one.
#pragma once

#include <string>

namespace simhost {

// The text as a JSON string, quotes included. Bytes that are not UTF-8 become U+FFFD, so that
// a module's garbled text still gives a valid document.
std::string JsonString(const std::string& text);

// JSON to place inside an HTML script element, where "</script" would end the element and
// "<!--" would change how it is read: every "<" written as \u003c, which JSON allows wherever a
// "<" can be, inside strings.
std::string JsonForScriptElement(const std::string& json);

// A number as JSON writes it: the shortest form that reads back as the same double.
std::string JsonNumber(double value);

} // namespace simhost
