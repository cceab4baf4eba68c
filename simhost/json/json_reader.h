// Reading JSON text (RFC 8259) as a stream of events, the one way simhost reads JSON: the scene
// reader checks each value as it arrives, the trace comparison builds its compact tree from them
// and documents (sequence files, the tests' readers) are built whole. A failure names the line,
// the column and what was expected there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <streambuf>
#include <string>
#include <string_view>

namespace simhost {

struct JsonError {
    size_t line = 0;
    size_t column = 0; // in bytes, from 1
    std::string what;  // "expected ':' after the key, found 'x'"
    // When the fault is a number beyond the range of a double: the number as written, so that a
    // reader can say so in its own terms.
    std::string numberOutOfRange;
};

// What the reader finds, in document order. Each answers false to stop the reading; the error
// then has the place of the value that was refused and no text.
class JsonEvents {
public:
    virtual ~JsonEvents() = default;
    virtual bool Null() = 0;
    virtual bool Boolean(bool value) = 0;
    virtual bool Integer(int64_t value) = 0;
    // A whole number above the range of int64_t, below 2^64.
    virtual bool Unsigned(uint64_t value) = 0;
    // Any other number: with a fraction or an exponent, or a whole one beyond 64 bits.
    virtual bool Number(double value, std::string_view written) = 0;
    virtual bool String(std::string_view value) = 0; // decoded, valid UTF-8
    virtual bool Key(std::string_view key) = 0;
    virtual bool StartObject() = 0;
    virtual bool EndObject() = 0;
    virtual bool StartArray() = 0;
    virtual bool EndArray() = 0;
};

// Reads the whole text, which must be one JSON value and nothing else but white space (a
// byte-order mark before it is skipped). False when it is not, or when an event answered false.
bool ReadJson(std::string_view text, JsonEvents& events, JsonError& error);
// The same, reading from source a block at a time as the text comes, so that a large text is
// never held whole (a scene of 10^6 objects).
bool ReadJson(std::streambuf& source, JsonEvents& events, JsonError& error);

} // namespace simhost
