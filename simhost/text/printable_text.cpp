// Making a module's bytes printable.
#include "simhost/text/printable_text.h"

#include <cstdint>
#include <cstdio>

namespace simhost {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

uint32_t DecodeUtf8(std::string_view text, size_t i, size_t length) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
    if (length == 1)
        return byte(0);
    uint32_t code = byte(0) & (0x7Fu >> length);
    for (size_t k = 1; k < length; ++k)
        code = (code << 6) | (byte(k) & 0x3Fu);
    return code;
}

std::string Escaped(const char* format, uint32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, format, static_cast<unsigned>(code));
    return text;
}

} // namespace

size_t Utf8SequenceLength(std::string_view text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    uint32_t lowest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return 0;
    }
    const uint32_t code = DecodeUtf8(text, i, length);
    if (code < lowest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return 0;
    return length;
}

std::string PrintableText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            shown += kReplacementCharacter;
            ++i;
            continue;
        }
        const uint32_t code = DecodeUtf8(text, i, length);
        if ((code < 0x20 && code != '\t') || code == 0x7F)
            shown += Escaped("\\x%02X", code);
        else if (code >= 0x80 && code <= 0x9F)
            shown += Escaped("\\u%04X", code);
        else if (code == 0xFFFE || code == 0xFFFF)
            shown += kReplacementCharacter;
        else
            shown.append(text.substr(i, length));
        i += length;
    }
    return shown;
}

} // namespace simhost
