// Plain text, the usual case by far (names, suites, operations), is copied as it is; anything
// else goes through nlohmann-json's serialiser, the one that writes whole documents, so that a
// string reads the same in every JSON simhost writes.
#include "simhost/json/json_string.h"

#include <cstdint>
#include <cstring>

#include "simhost/json/json_document.h"

namespace simhost {

namespace {

// ASCII that a JSON string holds as it is (DEL too, as nlohmann-json writes it): bit 1 set where
// it is plain anywhere, bit 2 where it is plain inside a script element too.
struct PlainBytes {
    uint8_t kind[256] = {};
    constexpr PlainBytes() {
        for (int c = 0x20; c <= 0x7F; ++c)
            kind[c] = 3;
        kind[static_cast<unsigned char>('"')] = 0;
        kind[static_cast<unsigned char>('\\')] = 0;
        kind[static_cast<unsigned char>('<')] = 1;
    }
};
constexpr PlainBytes kPlainBytes;

// Eight bytes at a time (a large scene's trace quotes millions of short strings), the bytes left
// over through the table.
constexpr uint64_t kEveryByte = 0x0101010101010101;
constexpr uint64_t kHighBits = 0x8080808080808080;

// Whether any byte of word is zero: exact, with no false alarms from a neighbouring byte.
constexpr bool AnyZeroByte(uint64_t word) {
    return ((word - kEveryByte) & ~word & kHighBits) != 0;
}

constexpr bool AnyByteIs(uint64_t word, unsigned char c) {
    return AnyZeroByte(word ^ (kEveryByte * c));
}

// A byte below 0x20 (a control byte), or any byte of 0x80 and above. The test for bytes below
// 0x20 is exact, as AnyZeroByte's is, for any bound up to 0x80.
constexpr bool AnyControlOrNotAscii(uint64_t word) {
    const bool below = ((word - kEveryByte * 0x20) & ~word & kHighBits) != 0;
    return below || (word & kHighBits) != 0;
}

bool PlainWord(uint64_t word, JsonPlace place) {
    return !AnyControlOrNotAscii(word) && !AnyByteIs(word, '"') && !AnyByteIs(word, '\\') &&
           (place != JsonPlace::ScriptElement || !AnyByteIs(word, '<'));
}

bool Plain(std::string_view text, JsonPlace place) {
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= text.size(); at += sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, text.data() + at, sizeof word);
        if (!PlainWord(word, place))
            return false;
    }
    const uint8_t needed = place == JsonPlace::ScriptElement ? 2 : 1;
    for (const char c : text.substr(at)) {
        if ((kPlainBytes.kind[static_cast<unsigned char>(c)] & needed) == 0)
            return false;
    }
    return true;
}

// The one place "<" is rewritten for a script element; the text is JSON already.
void AppendForScriptElement(TextBuffer& out, std::string_view json) {
    for (size_t lt = json.find('<'); lt != std::string_view::npos; lt = json.find('<')) {
        out.Append(json.substr(0, lt));
        out.Append("\\u003c");
        json.remove_prefix(lt + 1);
    }
    out.Append(json);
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
    AppendForScriptElement(out, quoted);
}

std::string JsonString(std::string_view text, JsonPlace place) {
    TextBuffer quoted;
    AppendJsonString(quoted, text, place);
    return std::string(quoted.view());
}

std::string JsonForScriptElement(std::string_view json) {
    TextBuffer safe;
    AppendForScriptElement(safe, json);
    return std::string(safe.view());
}

} // namespace simhost
