// The JSON writer's values. Plain text, the usual case by far, is copied as it is; anything else
// goes through the one quoting of the simulated host's documents (JsonString).
#include "simhost/report/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "simhost/json/json_string.h"
#include "simhost/text/page_text.h"

namespace simhost {

namespace {

// Printable ASCII that a JSON string holds as it is: 1 plain everywhere, 2 plain except in a
// page.
struct PlainBytes {
    uint8_t kind[256] = {};
    constexpr PlainBytes() {
        for (int c = 0x20; c <= 0x7E; ++c)
            kind[c] = 1;
        kind[static_cast<unsigned char>('"')] = 0;
        kind[static_cast<unsigned char>('\\')] = 0;
        kind[static_cast<unsigned char>('<')] = 2;
    }
};
constexpr PlainBytes kPlainBytes;

bool Plain(std::string_view text, bool inPage) {
    const uint8_t needed = inPage ? 1 : 3;
    for (const char c : text) {
        if ((kPlainBytes.kind[static_cast<unsigned char>(c)] & needed) == 0)
            return false;
    }
    return true;
}

// Integers below 10^15 are written by nlohmann-json as their digits and ".0"; written so here
// without working out the shortest digits.
constexpr double kPlainIntegerLimit = 1e15;

// The longest number written: a sign, 17 digits, a point, an exponent.
constexpr size_t kLongestNumber = 32;

} // namespace

JsonWriter& JsonWriter::String(std::string_view text) {
    if (Plain(text, inPage_)) {
        char* at = out_.Room(text.size() + 2);
        at[0] = '"';
        std::memcpy(at + 1, text.data(), text.size());
        at[text.size() + 1] = '"';
        out_.Wrote(text.size() + 2);
        return *this;
    }
    const std::string quoted = JsonString(text);
    out_.Append(inPage_ ? JsonForScriptElement(quoted) : quoted);
    return *this;
}

JsonWriter& JsonWriter::Number(double value) {
    char* at = out_.Room(kLongestNumber);
    // Not a NaN, and small enough to be a whole number of int64_t.
    if (value > -kPlainIntegerLimit && value < kPlainIntegerLimit) {
        const auto whole = static_cast<int64_t>(value);
        if (whole != 0 && static_cast<double>(whole) == value) {
            char* end = std::to_chars(at, at + kLongestNumber, whole).ptr;
            end[0] = '.';
            end[1] = '0';
            out_.Wrote(static_cast<size_t>(end + 2 - at));
            return *this;
        }
    }
    if (!std::isfinite(value))
        return Null();
    out_.Wrote(
        static_cast<size_t>(nlohmann::detail::to_chars(at, at + kLongestNumber, value) - at));
    return *this;
}

JsonWriter& JsonWriter::Integer(int64_t value) {
    char* at = out_.Room(kLongestNumber);
    out_.Wrote(static_cast<size_t>(std::to_chars(at, at + kLongestNumber, value).ptr - at));
    return *this;
}

JsonWriter& JsonWriter::Count(uint64_t value) {
    char* at = out_.Room(kLongestNumber);
    out_.Wrote(static_cast<size_t>(std::to_chars(at, at + kLongestNumber, value).ptr - at));
    return *this;
}

JsonWriter& JsonWriter::Numbers(const double* values, size_t count) {
    out_.Append('[');
    for (size_t i = 0; i < count; ++i) {
        if (i > 0)
            out_.Append(',');
        Number(values[i]);
    }
    out_.Append(']');
    return *this;
}

} // namespace simhost
