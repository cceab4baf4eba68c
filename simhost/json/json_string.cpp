// Plain text, the usual case by far (names, suites, operations), is copied as it is; anything
// else goes through nlohmann-json's serialiser, the one that writes whole documents, so that a
// string reads the same in every JSON simhost writes.
#include "simhost/json/json_string.h"

#include <cstdint>
#include <cstring>

#include "simhost/json/json_document.h"

namespace simhost {

namespace {

// Printable ASCII that a JSON string holds as it is: bit 1 set where it is plain anywhere, bit 2
// where it is plain inside a script element too.
struct PlainBytes {
    uint8_t kind[256] = {};
    constexpr PlainBytes() {
        for (int c = 0x20; c <= 0x7E; ++c)
            kind[c] = 3;
        kind[static_cast<unsigned char>('"')] = 0;
        kind[static_cast<unsigned char>('\\')] = 0;
        kind[static_cast<unsigned char>('<')] = 1;
    }
};
constexpr PlainBytes kPlainBytes;

bool Plain(std::string_view text, JsonPlace place) {
    const uint8_t needed = place == JsonPlace::ScriptElement ? 2 : 1;
    for (const char c : text) {
        if ((kPlainBytes.kind[static_cast<unsigned char>(c)] & needed) == 0)
            return false;
    }
    return true;
}

} // namespace

void AppendJsonString(TextBuffer& out, std::string_view text, JsonPlace place) {
    if (Plain(text, place)) {
        char* at = out.Room(text.size() + 2);
        at[0] = '"';
        std::memcpy(at + 1, text.data(), text.size());
        at[text.size() + 1] = '"';
        out.Wrote(text.size() + 2);
        return;
    }
    const std::string quoted = JsonText(Json(std::string(text)));
    if (place == JsonPlace::Anywhere) {
        out.Append(quoted);
        return;
    }
    for (const char c : quoted) {
        if (c == '<')
            out.Append("\\u003c");
        else
            out.Append(c);
    }
}

std::string JsonString(std::string_view text, JsonPlace place) {
    TextBuffer quoted;
    AppendJsonString(quoted, text, place);
    return std::string(quoted.view());
}

} // namespace simhost
