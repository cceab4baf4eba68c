// Quoting text and writing numbers for JSON.
#include "simhost/text/json_text.h"

#include "simhost/text/number_text.h"
#include "simhost/text/printable_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace simhost {

namespace {

constexpr const char* kReplacementCharacter = "\xEF\xBF\xBD";

} // namespace

std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            quoted += kReplacementCharacter;
            ++i;
            continue;
        }
        if (length > 1) {
            quoted.append(text, i, length);
            i += length;
            continue;
        }
        ++i;
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                quoted += escaped;
            } else {
                quoted += c;
            }
        }
    }
    return quoted + "\"";
}

std::string JsonForScriptElement(const std::string& json) {
    std::string safe;
    safe.reserve(json.size());
    for (char c : json) {
        if (c == '<')
            safe += "\\u003c";
        else
            safe += c;
    }
    return safe;
}

std::string JsonNumber(double value) {
    // JSON has no infinities and no NaN.
    if (!std::isfinite(value))
        return "null";
    return ShortestDecimal(value);
}

} // namespace simhost
