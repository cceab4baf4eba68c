// The JSON writer's values: strings quoted the one way (AppendJsonString), numbers written as
// nlohmann-json writes them.
#include "simhost/json/json_writer.h"

#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "simhost/json/json_string.h"

namespace simhost {

namespace {

// Integers below 10^15 are written by nlohmann-json as their digits and ".0"; written so here
// without working out the shortest digits.
constexpr double kPlainIntegerLimit = 1e15;

// The longest number written: a sign, 17 digits, a point, an exponent. It is also room for a
// sign and AppendDigits's copy.
constexpr size_t kLongestNumber = 32;

// "00" to "99", two digits a step.
struct DigitPairs {
    char text[200] = {};
    constexpr DigitPairs() {
        for (size_t i = 0; i < 100; ++i) {
            text[2 * i] = static_cast<char>('0' + i / 10);
            text[2 * i + 1] = static_cast<char>('0' + i % 10);
        }
    }
};
constexpr DigitPairs kDigitPairs;

// The most digits a uint64_t has.
constexpr size_t kMostDigits = 20;

// The decimal digits of value at `at`, which has room for kMostDigits; returns their end.
// Written from the last digit back into a scratch and copied in one piece of a fixed size, so
// that the length is never counted and the copy is a few moves rather than a call: the trace of
// a large scene writes millions of numbers.
char* AppendDigits(char* at, uint64_t value) {
    char scratch[2 * kMostDigits] = {};
    char* const end = scratch + kMostDigits;
    char* first = end;
    while (value >= 100) {
        first -= 2;
        std::memcpy(first, &kDigitPairs.text[2 * (value % 100)], 2);
        value /= 100;
    }
    if (value >= 10) {
        first -= 2;
        std::memcpy(first, &kDigitPairs.text[2 * value], 2);
    } else {
        *--first = static_cast<char>('0' + value);
    }
    std::memcpy(at, first, kMostDigits);
    return at + (end - first);
}

// A whole number's digits, with its sign.
char* AppendSigned(char* at, int64_t value) {
    if (value >= 0)
        return AppendDigits(at, static_cast<uint64_t>(value));
    *at = '-';
    // Negated as unsigned: the most negative int64_t has no positive counterpart.
    return AppendDigits(at + 1, 0 - static_cast<uint64_t>(value));
}

} // namespace

JsonWriter& JsonWriter::String(std::string_view text) {
    AppendJsonString(out_, text, place_);
    return *this;
}

JsonWriter& JsonWriter::Number(double value) {
    char* at = out_.Room(kLongestNumber);
    // Not a NaN, and small enough to be a whole number of int64_t.
    if (value > -kPlainIntegerLimit && value < kPlainIntegerLimit) {
        const auto whole = static_cast<int64_t>(value);
        if (whole != 0 && static_cast<double>(whole) == value) {
            char* end = AppendSigned(at, whole);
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
    out_.Wrote(static_cast<size_t>(AppendSigned(at, value) - at));
    return *this;
}

JsonWriter& JsonWriter::Count(uint64_t value) {
    char* at = out_.Room(kLongestNumber);
    out_.Wrote(static_cast<size_t>(AppendDigits(at, value) - at));
    return *this;
}

JsonWriter& JsonWriter::Numbers(const double* values, size_t count) {
    out_.Append('[');
    for (size_t i = 0; i < count; ++i) {
        if (i > 0)
            out_.Append(", ");
        Number(values[i]);
    }
    out_.Append(']');
    return *this;
}

} // namespace simhost
