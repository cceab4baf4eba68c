// The JSON writer's values: strings quoted the one way (AppendJsonString), numbers written as
// nlohmann-json writes them.
#include "simhost/json/json_writer.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "simhost/json/json_string.h"

namespace simhost {

namespace {

// Integers below 10^15 are written by nlohmann-json as their digits and ".0"; written so here
// without working out the shortest digits.
constexpr double kPlainIntegerLimit = 1e15;

// The longest number written: a sign, 17 digits, a point, an exponent.
constexpr size_t kLongestNumber = 32;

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
            out_.Append(", ");
        Number(values[i]);
    }
    out_.Append(']');
    return *this;
}

} // namespace simhost
