// The JSON reader: RapidJSON's event parser (SAX), with its failures said again in our words at
// the line and column where the fault is.
//
// Why RapidJSON: measured on the 2-core build machine (shared, load 4 to 10) on one session
// trace of the 10^5-path scene of scripts/scene-scale.py (72 MB, 26 million values, the calls,
// objects and fit targets handed over one at a time), processor time per read:
//   the hand-written tokenizer this replaced, its tree included     0.15 s
//   nlohmann-json's event parser, doing nothing with the events     0.53 s
//   the same building the compact tree (json_tree.cpp)             0.64 s
//   Debian's simdjson 3.0.1: its own tree 0.05 s; every value walked on demand 0.17 s
// simdjson is by far the fastest, but Debian ships it built for Linux alone, with no sources: the
// Windows program (MinGW-w64) could have it only by carrying simdjson's sources here, and it says
// nothing of where a fault is. nlohmann-json's event parser, used first, is header-only and names
// its faults, but it was 70% of `simhost run` on 10^5 paths (callgrind: its lexer copying every
// byte into its token, strtod for every number, a stream read a byte at a time). RapidJSON is
// header-only too (Debian's rapidjson-dev, mirrored for the Windows build like nlohmann-json),
// places its faults by offset and hands over numbers as written, read here with std::from_chars;
// callgrind on `simhost run` of the 10^5-path scene, the session's child process: 1.30 billion
// instructions against 1.89 billion with nlohmann-json's parser (abb7032), reading still 80% of
// them. Not taken: the text read whole with the parser's vector scanning of strings (which
// leaves UTF-8 unchecked) saved 18% more but holds a 10^6-path scene's 125 MB at once; UTF-8
// left unchecked alone saved 2%; the parser reading through a copy of the input of its own
// (StreamTraits::copyOptimization) cost 2% more.
#include "simhost/json/json_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace simhost {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Strict JSON, read without recursion (100,000 brackets deep on a small stack), its UTF-8
// checked, numbers handed over as written.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag |
                                 rapidjson::kParseValidateEncodingFlag |
                                 rapidjson::kParseNumbersAsStringsFlag;

// The text the parser has read, or the part of it still kept, which is enough to place a
// failure: the parser stops at most a token past the fault, and no token spans a line.
struct Seen {
    std::string_view kept;
    size_t start = 0;     // the offset of kept's first byte in the whole text
    size_t line = 1;      // the line that byte is on
    size_t lineStart = 0; // the offset that line begins at

    bool Has(size_t offset) const { return offset >= start && offset - start < kept.size(); }
    size_t End() const { return start + kept.size(); }
    // The byte at offset, or 0 where there is none (the end of the text, or let go).
    unsigned char At(size_t offset) const {
        return Has(offset) ? static_cast<unsigned char>(kept[offset - start]) : 0;
    }
};

void Place(const Seen& seen, size_t offset, JsonError& error) {
    // Before what is kept: on the line of its first byte, as a token that began earlier is.
    const size_t from = std::max(offset, seen.start);
    size_t line = seen.line;
    size_t lineStart = seen.lineStart;
    for (size_t i = seen.start; i < from && i < seen.End(); ++i) {
        if (seen.kept[i - seen.start] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    error.line = line;
    error.column = offset - std::min(offset, lineStart) + 1;
}

std::string Found(const Seen& seen, size_t offset) {
    if (offset >= seen.End())
        return ", found the end of the file";
    if (!seen.Has(offset))
        return "";
    const unsigned char c = seen.At(offset);
    char found[32];
    if (c >= 0x20 && c < 0x7F)
        std::snprintf(found, sizeof found, ", found '%c'", c);
    else
        std::snprintf(found, sizeof found, ", found the byte 0x%02X", c);
    return found;
}

bool IsHexDigit(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The four hexadecimal digits after "\u" at offset, when they are all there.
std::optional<unsigned> Escaped(const Seen& seen, size_t offset) {
    if (seen.At(offset) != '\\' || seen.At(offset + 1) != 'u')
        return std::nullopt;
    unsigned code = 0;
    for (size_t i = offset + 2; i < offset + 6; ++i) {
        const unsigned char c = seen.At(i);
        if (!IsHexDigit(c))
            return std::nullopt;
        code = code * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return code;
}

// The byte at which the UTF-8 sequence beginning at offset goes wrong (RFC 3629: no overlong
// forms, no surrogates, nothing above U+10FFFF).
size_t BadUtf8Byte(const Seen& seen, size_t offset) {
    const unsigned char lead = seen.At(offset);
    size_t following = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        following = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        following = 2;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        following = 3;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return offset;
    }
    for (size_t i = 1; i <= following; ++i) {
        const unsigned char c = seen.At(offset + i);
        if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF))
            return offset + i;
    }
    return offset;
}

// A fault the events found in a value the parser took: a number beyond the range of a double,
// or a low surrogate escaped alone (which the parser lets through).
struct ValueFault {
    enum class Kind : uint8_t { None, OutOfRange, LoneLowSurrogate } kind = Kind::None;
    std::string written; // the number as written
    size_t from = 0;     // where to look for the string's escapes
};

// The offset of the first "\uDC00" to "\uDFFF" not after a high surrogate in the string that
// begins at the first quote from offset on.
std::optional<size_t> LoneLowSurrogate(const Seen& seen, size_t from) {
    size_t at = from;
    while (seen.Has(at) && seen.At(at) != '"')
        ++at;
    for (++at; seen.Has(at) && seen.At(at) != '"'; ++at) {
        if (seen.At(at) != '\\')
            continue;
        const std::optional<unsigned> code = Escaped(seen, at);
        if (!code) {
            ++at; // a one-letter escape: its letter is no quote
            continue;
        }
        if (*code >= 0xDC00 && *code <= 0xDFFF)
            return at;
        at += *code >= 0xD800 && *code <= 0xDBFF ? 11 : 5; // a pair is taken whole
    }
    return std::nullopt;
}

// The lists (false) and objects (true) open around the value being read, outermost first.
using Nesting = std::vector<bool>;

// The library's events handed on, numbers read from their text; where a refusal stopped it.
// When reading goes on after a zero the library refused (Resumed below), the events of the text
// put before the rest are not handed on: they open again what is open already.
template <typename Stream> class EventsAdapter {
public:
    using Ch = char;
    using SizeType = rapidjson::SizeType;

    EventsAdapter(JsonEvents& events, const Stream& input, Nesting& nesting, size_t skipped = 0)
        : events_(events), input_(input), nesting_(nesting), skipped_(skipped) {}

    bool Null() { return Value(events_.Null()); }
    bool Bool(bool value) { return Value(events_.Boolean(value)); }
    // Numbers come as written (kParseNumbersAsStringsFlag); these are never called.
    bool Int(int value) { return Value(events_.Integer(value)); }
    bool Uint(unsigned value) { return Value(events_.Integer(value)); }
    bool Int64(int64_t value) { return Value(events_.Integer(value)); }
    bool Uint64(uint64_t value) { return Value(events_.Unsigned(value)); }
    bool Double(double value) { return Value(events_.Number(value, {})); }
    bool RawNumber(const Ch* text, SizeType length, bool) {
        if (Skipped())
            return true;
        const std::string_view written(text, length);
        const char* end = text + length;
        // A loop, not find_first_of, which searches its three characters once for every byte.
        const bool integral = std::none_of(written.begin(), written.end(),
                                           [](char c) { return c == '.' || c == 'e' || c == 'E'; });
        if (integral) {
            int64_t whole = 0;
            if (std::from_chars(text, end, whole).ec == std::errc())
                return Value(events_.Integer(whole));
            uint64_t large = 0;
            if (written.front() != '-' && std::from_chars(text, end, large).ec == std::errc())
                return Value(events_.Unsigned(large));
            // Beyond 64 bits: a double, as any other number.
        }
        double number = 0.0;
        if (std::from_chars(text, end, number).ec == std::errc::result_out_of_range) {
            // Too small is no fault: the nearest double (zero or a subnormal) stands for it.
            number = std::strtod(std::string(written).c_str(), nullptr);
            if (!std::isfinite(number)) {
                fault_ = ValueFault{ValueFault::Kind::OutOfRange, std::string(written)};
                return false;
            }
        }
        return Value(events_.Number(number, written));
    }
    bool String(const Ch* text, SizeType length, bool) {
        const std::string_view value(text, length);
        return Decoded(value) && Value(events_.String(value));
    }
    bool Key(const Ch* text, SizeType length, bool) {
        if (Skipped())
            return true;
        const std::string_view key(text, length);
        return Decoded(key) && Value(events_.Key(key));
    }
    bool StartObject() { return Skipped() || Open(true, events_.StartObject()); }
    bool EndObject(SizeType) { return Close(events_.EndObject()); }
    bool StartArray() { return Skipped() || Open(false, events_.StartArray()); }
    bool EndArray(SizeType) { return Close(events_.EndArray()); }

    // A zero the library refused for its exponent, as written, the stream just past it.
    bool Zero(std::string_view written) {
        return Value(events_.Number(written.front() == '-' ? -0.0 : 0.0, written));
    }

    const ValueFault& fault() const { return fault_; }
    // Where a refused event stops the reading: the bracket of an object or list, which the
    // parser has not yet taken, or the last byte of a value.
    size_t refusedAt() const { return refusedAtBracket_ ? input_.Tell() : input_.Tell() - 1; }

private:
    bool Value(bool taken) {
        lastEnd_ = input_.Tell();
        refusedAtBracket_ = false;
        return taken;
    }
    bool Bracket(bool taken) {
        lastEnd_ = input_.Tell();
        refusedAtBracket_ = true;
        return taken;
    }
    bool Open(bool object, bool taken) {
        if (taken)
            nesting_.push_back(object);
        return Bracket(taken);
    }
    bool Close(bool taken) {
        if (taken)
            nesting_.pop_back();
        return Bracket(taken);
    }
    // Only values and opening brackets come before the rest (no string, no closing bracket).
    bool Skipped() {
        if (skipped_ == 0)
            return false;
        --skipped_;
        return true;
    }
    // A low surrogate escaped alone is decoded by the library as if it were a character: its
    // UTF-8 form (0xED, then 0xA0 or above), which no checked text can hold otherwise.
    bool Decoded(std::string_view text) {
        // Byte by byte: keys and values are short, where a search costs more to start than this.
        for (size_t at = 0; at + 1 < text.size(); ++at) {
            if (text[at] == '\xED' && static_cast<unsigned char>(text[at + 1]) >= 0xA0) {
                fault_ = ValueFault{ValueFault::Kind::LoneLowSurrogate, {}, lastEnd_};
                return false;
            }
        }
        return true;
    }

    JsonEvents& events_;
    const Stream& input_;
    Nesting& nesting_;
    size_t skipped_;     // the events still to be let go
    size_t lastEnd_ = 0; // where the last event's text ended: a string's quote follows it
    bool refusedAtBracket_ = false;
    ValueFault fault_;
};

// Where a word that is none of JSON's begins: the parser took the letters of true, false or null
// that matched, and stopped at the first that did not.
size_t WordStart(const Seen& seen, size_t stop) {
    size_t start = stop;
    while (start > seen.start && stop - start < 5 && std::isalpha(seen.At(start - 1)) != 0)
        --start;
    return start;
}

// The number that begins at offset, as written.
std::string NumberAt(const Seen& seen, size_t offset) {
    std::string number;
    for (size_t at = offset; seen.Has(at); ++at) {
        const unsigned char c = seen.At(at);
        if (std::strchr("0123456789+-.eE", c) == nullptr || c == 0)
            break;
        number += static_cast<char>(c);
    }
    return number;
}

void Describe(const Seen& seen, rapidjson::ParseErrorCode code, size_t offset, JsonError& error) {
    const auto say = [&](size_t at, const char* what, bool showFound = true) {
        Place(seen, at, error);
        error.what = what + (showFound ? Found(seen, at) : "");
    };
    switch (code) {
    case rapidjson::kParseErrorDocumentEmpty:
        return say(offset, "expected a value");
    case rapidjson::kParseErrorDocumentRootNotSingular:
        return say(offset, "expected the end of the document");
    case rapidjson::kParseErrorValueInvalid:
        if (offset > seen.start && seen.At(offset - 1) == '-')
            return say(offset, "expected a number");
        return say(WordStart(seen, offset), "expected a value");
    case rapidjson::kParseErrorObjectMissName:
        return say(offset, "expected a member's key in quotes");
    case rapidjson::kParseErrorObjectMissColon:
        return say(offset, "expected ':' after the key");
    case rapidjson::kParseErrorObjectMissCommaOrCurlyBracket:
        return say(offset, "expected ',' or '}' after a member");
    case rapidjson::kParseErrorArrayMissCommaOrSquareBracket:
        return say(offset, "expected ',' or ']' after an element");
    case rapidjson::kParseErrorStringUnicodeEscapeInvalidHex: {
        // Placed at the backslash of the escape, or of the high surrogate before it.
        size_t at = offset;
        while (Escaped(seen, at))
            at += 6;
        at += 2;
        while (IsHexDigit(seen.At(at)))
            ++at;
        return say(at, "expected four hexadecimal digits after \\u");
    }
    case rapidjson::kParseErrorStringUnicodeSurrogateInvalid: {
        // Placed at the high surrogate's backslash: the fault is what follows it, a whole escape
        // that is no low surrogate, or the first byte that begins none.
        const size_t after = offset + 6;
        size_t at = after;
        if (Escaped(seen, after))
            at = after + 5;
        else if (seen.At(after) == '\\')
            at = after + 1;
        return say(at,
                   "a high surrogate (\\uD800 to \\uDBFF) not followed by a low one (\\uDC00 to "
                   "\\uDFFF)",
                   false);
    }
    case rapidjson::kParseErrorStringEscapeInvalid:
        // The library says so of a control character too, where it stands.
        if (seen.Has(offset) && seen.At(offset) < 0x20)
            return say(offset, "a control character inside a string (it must be escaped)", false);
        return say(offset + 1, "expected an escape (\\\" \\\\ \\/ \\b \\f \\n \\r \\t \\uXXXX)");
    case rapidjson::kParseErrorStringMissQuotationMark:
        return say(offset, "the string is not closed");
    case rapidjson::kParseErrorStringInvalidEncoding:
        return say(BadUtf8Byte(seen, offset), "text that is not UTF-8");
    case rapidjson::kParseErrorNumberTooBig:
        Place(seen, offset, error);
        error.what = "a number beyond the range of a double";
        error.numberOutOfRange = NumberAt(seen, offset);
        return;
    case rapidjson::kParseErrorNumberMissFraction:
        return say(offset, "expected digits after the decimal point");
    case rapidjson::kParseErrorNumberMissExponent:
        return say(offset, "expected digits in the exponent");
    default:
        return say(offset, "expected a value");
    }
}

void ZeroByte(const Seen& seen, size_t offset, JsonError& error) {
    Place(seen, offset, error);
    error.what = "a zero byte, which JSON text never holds";
}

// Says why the parse of input stopped: a fault of the text, of a value, or an event refused.
template <typename Stream>
void Stopped(const Seen& seen, const rapidjson::ParseResult& result,
             const EventsAdapter<Stream>& adapter, const Stream& input, JsonError& error) {
    error = JsonError{};
    const ValueFault& fault = adapter.fault();
    if (result.Code() != rapidjson::kParseErrorTermination)
        return Describe(seen, result.Code(), result.Offset(), error);
    switch (fault.kind) {
    case ValueFault::Kind::OutOfRange:
        Place(seen, input.Tell() - fault.written.size(), error);
        error.what = "a number beyond the range of a double";
        error.numberOutOfRange = fault.written;
        return;
    case ValueFault::Kind::LoneLowSurrogate:
        Place(seen, LoneLowSurrogate(seen, fault.from).value_or(input.Tell()) + 5, error);
        error.what = "a low surrogate (\\uDC00 to \\uDFFF) without a high one before it";
        return;
    case ValueFault::Kind::None:
        break;
    }
    Place(seen, adapter.refusedAt(), error);
}

// Input read a block at a time, keeping the block before the one being read, so that a failure
// can be placed and its bytes named without the text being held whole. It ends at a zero byte.
class KeptInput {
public:
    using Ch = char;

    explicit KeptInput(std::streambuf& source)
        : source_(source), buffer_(std::make_unique<char[]>(2 * kBlock)) {}

    Ch Peek() { return at_ < size_ ? buffer_[at_] : Refill(); }
    Ch Take() {
        const Ch c = Peek();
        at_ += c != '\0' ? 1 : 0;
        return c;
    }
    size_t Tell() const { return start_ + at_; }
    // Writing, which the library asks only of streams it parses in place.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    size_t PutEnd(Ch*) { return 0; }

    std::optional<size_t> zeroByte() const { return zeroByte_; }
    Seen seen() const { return Seen{{buffer_.get(), size_}, start_, line_, lineStart_}; }

private:
    Ch Refill() {
        if (ended_)
            return '\0';
        // The block before the one just read is let go, its lines counted.
        const char* const begin = buffer_.get();
        for (const char* line = begin;
             (line = static_cast<const char*>(std::memchr(
                  line, '\n', static_cast<size_t>(begin + previous_ - line)))) != nullptr;
             ++line) {
            ++line_;
            lineStart_ = start_ + static_cast<size_t>(line - begin) + 1;
        }
        std::memmove(buffer_.get(), begin + previous_, size_ - previous_);
        start_ += previous_;
        at_ -= previous_;
        size_ -= previous_;
        previous_ = size_;
        const auto got = static_cast<size_t>(source_.sgetn(buffer_.get() + size_, kBlock));
        ended_ = got < kBlock;
        std::string_view fresh(buffer_.get() + size_, got);
        if (start_ + previous_ == 0 && fresh.starts_with(kByteOrderMark)) {
            // Its bytes are no part of the text, nor of its columns.
            fresh.remove_prefix(kByteOrderMark.size());
            std::memmove(buffer_.get(), fresh.data(), fresh.size());
            fresh = {buffer_.get(), fresh.size()};
        }
        if (const size_t zero = fresh.find('\0'); zero != std::string_view::npos) {
            zeroByte_ = start_ + size_ + zero;
            fresh = fresh.substr(0, zero);
            ended_ = true;
        }
        size_ += fresh.size();
        return at_ < size_ ? buffer_[at_] : '\0';
    }

    static constexpr size_t kBlock = size_t{64} * 1024;

    std::streambuf& source_;
    std::unique_ptr<char[]> buffer_; // the block before, then the block being read
    size_t size_ = 0;                // the bytes in buffer_
    size_t at_ = 0;                  // the next byte to read, in buffer_
    size_t previous_ = 0;            // the size of the block before
    size_t start_ = 0;               // the offset of buffer_'s first byte in the whole text
    size_t line_ = 1;                // the line that byte is on
    size_t lineStart_ = 0;           // the offset that line begins at
    bool ended_ = false;             // the source has no more
    std::optional<size_t> zeroByte_;
};

// The rest of a stream after a zero the library refused, behind a text of its own that opens
// again the lists and objects the zero was in and holds a zero in its place ("{\"\":[0"), so
// that a parser started afresh reads the rest as it would have. Its offsets are the stream's.
template <typename Stream> class Resumed {
public:
    using Ch = char;

    explicit Resumed(Stream& rest) : rest_(rest) {}

    void Reopen(const Nesting& nesting) {
        before_.clear();
        for (const bool object : nesting)
            before_ += object ? "{\"\":" : "[";
        before_ += '0';
        at_ = 0;
    }
    // Its events, which the reader lets go: per object a bracket and a key, per list a bracket,
    // and the zero.
    static size_t EventsBefore(const Nesting& nesting) {
        return static_cast<size_t>(std::count(nesting.begin(), nesting.end(), true)) +
               nesting.size() + 1;
    }

    Ch Peek() const { return at_ < before_.size() ? before_[at_] : rest_.Peek(); }
    Ch Take() { return at_ < before_.size() ? before_[at_++] : rest_.Take(); }
    size_t Tell() const { return rest_.Tell(); }
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    size_t PutEnd(Ch*) { return 0; }

private:
    Stream& rest_;
    std::string before_;
    size_t at_ = 0;
};

// RapidJSON refuses an exponent above 308 (less the digits after the point) before it weighs
// the digits before it, so that 0e999, which is zero, would be refused as beyond the range of a
// double. Such a zero begun at offset, as written, read to its end from input, which the parser
// left just past the exponent's digit it refused; nothing when the number is not zero.
template <typename Stream>
std::optional<std::string> RefusedZero(const Seen& seen, size_t offset, Stream& input) {
    std::string written;
    size_t at = offset;
    if (seen.At(at) == '-')
        written += static_cast<char>(seen.At(at++));
    if (seen.At(at) != '0')
        return std::nullopt;
    written += '0';
    ++at;
    if (seen.At(at) == '.') {
        written += '.';
        for (++at; seen.At(at) == '0'; ++at)
            written += '0';
    }
    if (seen.At(at) != 'e' && seen.At(at) != 'E')
        return std::nullopt; // a digit after the point that is not 0
    while (at < input.Tell())
        written += static_cast<char>(seen.At(at++));
    while (std::isdigit(static_cast<unsigned char>(input.Peek())) != 0)
        written += input.Take();
    return written;
}

enum class Parsed : uint8_t { Whole, Failed, StoppedAtAZero };

// One run of the parser over input; at a zero it refused, the zero handed on.
template <typename Stream, typename SeenNow>
Parsed ParseOnce(Stream& input, JsonEvents& events, Nesting& nesting, size_t skipped,
                 const SeenNow& seenNow, JsonError& error) {
    EventsAdapter adapter(events, input, nesting, skipped);
    rapidjson::Reader reader;
    rapidjson::ParseResult result = reader.Parse<kParseFlags>(input, adapter);
    if (!result.IsError())
        return Parsed::Whole;
    if (result.Code() == rapidjson::kParseErrorNumberTooBig) {
        if (const auto zero = RefusedZero(seenNow(), result.Offset(), input)) {
            if (adapter.Zero(*zero))
                return Parsed::StoppedAtAZero;
            result.Set(rapidjson::kParseErrorTermination, input.Tell());
        }
    }
    Stopped(seenNow(), result, adapter, input, error);
    return Parsed::Failed;
}

// The parser run over input, and again over the rest after each zero it refused.
template <typename Stream, typename SeenNow>
bool Parse(Stream& input, JsonEvents& events, const SeenNow& seenNow, JsonError& error) {
    Nesting nesting;
    Parsed parsed = ParseOnce(input, events, nesting, 0, seenNow, error);
    Resumed<Stream> rest(input);
    while (parsed == Parsed::StoppedAtAZero) {
        rest.Reopen(nesting);
        parsed = ParseOnce(rest, events, nesting, Resumed<Stream>::EventsBefore(nesting), seenNow,
                           error);
    }
    return parsed == Parsed::Whole;
}

} // namespace

bool ReadJson(std::string_view text, JsonEvents& events, JsonError& error) {
    // A byte-order mark, which some editors put before UTF-8, says nothing about the values.
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    const Seen seen{text};
    // The parser takes a zero byte for the end of the text, and would take what comes before it
    // for the whole; JSON has no place for one.
    if (const size_t zero = text.find('\0'); zero != std::string_view::npos) {
        ZeroByte(seen, zero, error);
        return false;
    }
    rapidjson::MemoryStream input(text.data(), text.size());
    return Parse(
        input, events, [&] { return seen; }, error);
}

bool ReadJson(std::streambuf& source, JsonEvents& events, JsonError& error) {
    KeptInput input(source);
    const bool parsed = Parse(
        input, events, [&] { return input.seen(); }, error);
    if (input.zeroByte()) {
        error = JsonError{};
        ZeroByte(input.seen(), *input.zeroByte(), error);
        return false;
    }
    return parsed;
}

} // namespace simhost
