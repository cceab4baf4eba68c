// Text placed in a JSON document (the validator's report), written without a JSON library so
// that only the scene reader depends on one.
#pragma once

#include <string>

namespace simhost {

// The text as a JSON string, quotes included. Bytes that are not UTF-8 become U+FFFD, so that
// a module's garbled text still gives a valid document.
std::string JsonString(const std::string& text);

// A number as JSON writes it: the shortest form that reads back as the same double.
std::string JsonNumber(double value);

} // namespace simhost
