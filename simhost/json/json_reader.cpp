// The JSON reader: nlohmann-json's event parser (SAX), with its failures said again in our words
// at the line and column where the fault is.
//
// Why nlohmann-json: measured on the 2-core build machine (shared, load 4 to 10) on one session
// trace of the 10^5-path scene of scripts/scene-scale.py (72 MB, 26 million values, the calls,
// objects and fit targets handed over one at a time), processor time per read:
//   the hand-written tokenizer this replaced, its tree included     0.15 s
//   nlohmann-json's event parser, doing nothing with the events     0.53 s
//   the same building the compact tree (json_tree.cpp)             0.64 s
//   Debian's simdjson 3.0.1: its own tree 0.05 s; every value walked on demand 0.17 s
// simdjson is by far the fastest, but Debian ships it built for Linux alone, with no sources: the
// Windows program (MinGW-w64) could have it only by carrying simdjson's sources here, and it says
// nothing of where a fault is. nlohmann-json is header-only, already built for every target and
// places its faults. The price: `simhost diff` of two such traces, measured before and after in
// turn, went from 1.9 to 2.5 s of processor time to 3.0 to 3.7 s (peak memory unchanged, 208 MB),
// within its goal of 5 s and 1 GB.
#include "simhost/json/json_reader.h"

#include <algorithm>
#include <cstdio>
#include <istream>
#include <iterator>
#include <optional>

#include <nlohmann/json.hpp>

namespace simhost {

namespace {

using Library = nlohmann::json;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The text as the parser reads it, one byte at a time, leaving behind how far it has read: an
// event a reader refuses stops the parser with no place of its own. Only read again so after a
// refusal, as keeping count costs a tenth of the reading.
class TrackedInput {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackedInput(const char* at, const char** reached) : at_(at), reached_(reached) {}
    reference operator*() const { return *at_; }
    TrackedInput& operator++() {
        *reached_ = ++at_;
        return *this;
    }
    TrackedInput operator++(int) {
        TrackedInput before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TrackedInput& other) const { return at_ == other.at_; }
    bool operator!=(const TrackedInput& other) const { return at_ != other.at_; }

private:
    const char* at_;
    const char** reached_;
};

// The library's events handed on, counted; its failures kept to be said again. Given a count,
// it stops at that event without handing it on.
class EventsAdapter {
public:
    explicit EventsAdapter(JsonEvents& events, uint64_t stopAt = UINT64_MAX)
        : events_(events), stopAt_(stopAt) {}

    bool null() { return Next() && events_.Null(); }
    bool boolean(bool value) { return Next() && events_.Boolean(value); }
    bool number_integer(Library::number_integer_t value) {
        return Next() && events_.Integer(value);
    }
    bool number_unsigned(Library::number_unsigned_t value) {
        if (value <= static_cast<uint64_t>(INT64_MAX))
            return Next() && events_.Integer(static_cast<int64_t>(value));
        return Next() && events_.Unsigned(value);
    }
    bool number_float(Library::number_float_t value, const Library::string_t& written) {
        return Next() && events_.Number(value, written);
    }
    bool string(Library::string_t& value) { return Next() && events_.String(value); }
    bool binary(Library::binary_t&) { return false; } // JSON text holds none
    bool start_object(std::size_t) { return Next() && events_.StartObject(); }
    bool key(Library::string_t& key) { return Next() && events_.Key(key); }
    bool end_object() { return Next() && events_.EndObject(); }
    bool start_array(std::size_t) { return Next() && events_.StartArray(); }
    bool end_array() { return Next() && events_.EndArray(); }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) {
        failed_ = true;
        position_ = position;
        token_ = token;
        id_ = error.id;
        message_ = error.what();
        return false;
    }

    uint64_t events() const { return seen_; }
    bool failed() const { return failed_; }
    size_t position() const { return position_; } // bytes read, the failing one included
    const std::string& token() const { return token_; }
    int id() const { return id_; }
    const std::string& message() const { return message_; }

private:
    bool Next() { return ++seen_ < stopAt_; }

    JsonEvents& events_;
    uint64_t stopAt_;
    uint64_t seen_ = 0;
    bool failed_ = false;
    size_t position_ = 0;
    std::string token_;
    int id_ = 0;
    std::string message_;
};

// The text the parser has read, or the part of it still kept, which is enough to place a
// failure: the parser stops at most a token past the fault, and no token spans a line.
struct Seen {
    std::string_view kept;
    size_t start = 0;     // the offset of kept's first byte in the whole text
    size_t line = 1;      // the line that byte is on
    size_t lineStart = 0; // the offset that line begins at

    bool Has(size_t offset) const { return offset >= start && offset - start < kept.size(); }
    size_t End() const { return start + kept.size(); }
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
    const auto c = static_cast<unsigned char>(seen.kept[offset - seen.start]);
    char found[32];
    if (c >= 0x20 && c < 0x7F)
        std::snprintf(found, sizeof found, ", found '%c'", c);
    else
        std::snprintf(found, sizeof found, ", found the byte 0x%02X", c);
    return found;
}

// What the parser wanted where a token it could not take stands, from the part of the grammar
// the library names ("syntax error while parsing object key - ...").
std::string Expected(const std::string& message) {
    const auto context = [&](const char* name) {
        return message.find(std::string("while parsing ") + name + " -") != std::string::npos;
    };
    if (context("object key"))
        return "expected a member's key in quotes";
    if (context("object separator"))
        return "expected ':' after the key";
    if (context("object"))
        return "expected ',' or '}' after a member";
    if (context("array"))
        return "expected ',' or ']' after an element";
    if (message.find("; expected end of input") != std::string::npos)
        return "expected the end of the document";
    return "expected a value";
}

// A fault inside one token (a string, a number, a word) as the library's lexer found it: what it
// is, and whether the byte it stopped at is worth naming.
struct TokenFault {
    const char* libraryText;
    const char* what;
    bool showFound;
};
constexpr TokenFault kTokenFaults[] = {
    {"invalid string: control character",
     "a control character inside a string (it must be "
     "escaped)",
     false},
    {"invalid string: forbidden character after backslash",
     "expected an escape (\\\" \\\\ \\/ \\b \\f \\n \\r \\t \\uXXXX)", true},
    {"invalid string: '\\u' must be followed by 4 hex digits",
     "expected four hexadecimal digits after \\u", true},
    {"invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF",
     "a high surrogate (\\uD800 to \\uDBFF) not followed by a low one (\\uDC00 to \\uDFFF)", false},
    {"invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF",
     "a low surrogate (\\uDC00 to \\uDFFF) without a high one before it", false},
    {"invalid string: ill-formed UTF-8 byte", "text that is not UTF-8", true},
    {"invalid string: missing closing quote", "the string is not closed", true},
    {"invalid number; expected digit after '-'", "expected a number", true},
    {"invalid number; expected digit after '.'", "expected digits after the decimal point", true},
    {"invalid number; expected '+', '-', or digit after exponent",
     "expected digits in the exponent", true},
    {"invalid number; expected digit after exponent sign", "expected digits in the exponent", true},
};

// Where the token that ends at stop begins, from its kind as the library names it ("unexpected
// number literal"). The library's own copy of the token is exact for a string or a number, which
// it reads afresh; before a word or a bracket it may hold what came before.
size_t TokenStart(const Seen& seen, size_t stop, const EventsAdapter& adapter) {
    const std::string& message = adapter.message();
    const auto unexpected = [&](const char* kind) {
        return message.find(std::string("- unexpected ") + kind) != std::string::npos;
    };
    if (unexpected("end of input"))
        return seen.End();
    if (adapter.id() == 406 || unexpected("number literal") || unexpected("string literal"))
        return stop + 1 - std::min(adapter.token().size(), stop + 1);
    for (const std::string_view word : {"true", "false", "null"}) {
        if (unexpected((std::string(word) + " literal").c_str()))
            return stop + 1 - word.size();
    }
    if (message.find("invalid literal") == std::string::npos)
        return stop; // a bracket, a comma or a colon
    // A word none of JSON's: it begins where the longest unfinished true, false or null before
    // the byte that ended it does.
    size_t start = std::min(stop, seen.End());
    for (size_t length = 1; length < 5 && length <= stop && seen.Has(stop - length); ++length) {
        const std::string_view before = seen.kept.substr(stop - length - seen.start, length);
        for (const std::string_view word : {"true", "false", "null"}) {
            if (before.size() < word.size() && word.starts_with(before))
                start = stop - length;
        }
    }
    return start;
}

void Describe(const Seen& seen, const EventsAdapter& adapter, JsonError& error) {
    // The byte the parser stopped at: the last it read (the end of the file counts as one).
    const size_t stop = adapter.position() - 1;
    const std::string& message = adapter.message();
    if (adapter.id() == 406) {
        Place(seen, TokenStart(seen, stop, adapter), error);
        error.what = "a number beyond the range of a double";
        error.numberOutOfRange = adapter.token();
        return;
    }
    for (const TokenFault& fault : kTokenFaults) {
        if (message.find(fault.libraryText) != std::string::npos) {
            Place(seen, stop, error);
            error.what = fault.what + (fault.showFound ? Found(seen, stop) : "");
            return;
        }
    }
    // A token the grammar does not allow there, or a word that is none of JSON's: named by its
    // first byte, where it begins.
    const size_t start = TokenStart(seen, stop, adapter);
    Place(seen, start, error);
    error.what = Expected(message) + Found(seen, start);
}

void ZeroByte(const Seen& seen, size_t offset, JsonError& error) {
    Place(seen, offset, error);
    error.what = "a zero byte, which JSON text never holds";
}

// Input read a block at a time, keeping the block before the one being read, so that a failure
// can be placed and its bytes named without the text being held whole. It ends at a zero byte.
class KeptInput : public std::streambuf {
public:
    explicit KeptInput(std::streambuf& source) : source_(source) {}

    std::optional<size_t> zeroByte() const { return zeroByte_; }
    size_t taken() const { return start_ + static_cast<size_t>(gptr() - kept_.data()); }
    Seen seen() const {
        return Seen{std::string_view(kept_.data(), static_cast<size_t>(egptr() - kept_.data())),
                    start_, line_, lineStart_};
    }

protected:
    int_type underflow() override {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        if (ended_)
            return traits_type::eof();
        // The block before the one just read is let go, its lines counted.
        const size_t drop = std::min(previous_, kept_.size());
        for (size_t i = 0; i < drop; ++i) {
            if (kept_[i] == '\n') {
                ++line_;
                lineStart_ = start_ + i + 1;
            }
        }
        kept_.erase(0, drop);
        start_ += drop;
        previous_ = kept_.size();
        char block[kBlock];
        size_t got = static_cast<size_t>(source_.sgetn(block, kBlock));
        std::string_view fresh(block, got);
        if (start_ + previous_ == 0 && fresh.starts_with(kByteOrderMark))
            fresh.remove_prefix(kByteOrderMark.size());
        if (const size_t zero = fresh.find('\0'); zero != std::string_view::npos) {
            zeroByte_ = start_ + previous_ + zero;
            fresh = fresh.substr(0, zero);
            ended_ = true;
        }
        ended_ = ended_ || got < kBlock;
        kept_.append(fresh);
        setg(kept_.data(), kept_.data() + previous_, kept_.data() + kept_.size());
        if (gptr() == egptr())
            return traits_type::eof();
        return traits_type::to_int_type(*gptr());
    }

private:
    static constexpr size_t kBlock = size_t{64} * 1024;

    std::streambuf& source_;
    std::string kept_;     // the block before, then the block being read
    size_t previous_ = 0;  // the size of the block before
    size_t start_ = 0;     // the offset of kept_'s first byte in the whole text
    size_t line_ = 1;      // the line that byte is on
    size_t lineStart_ = 0; // the offset that line begins at
    bool ended_ = false;   // the source has no more
    std::optional<size_t> zeroByte_;
};

} // namespace

bool ReadJson(std::string_view text, JsonEvents& events, JsonError& error) {
    // A byte-order mark, which some editors put before UTF-8, says nothing about the values.
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    const Seen seen{text};
    // The library takes a zero byte for the end of the text, and would take what comes before it
    // for the whole; JSON has no place for one.
    if (const size_t zero = text.find('\0'); zero != std::string_view::npos) {
        ZeroByte(seen, zero, error);
        return false;
    }
    EventsAdapter adapter(events);
    if (Library::sax_parse(text.data(), text.data() + text.size(), &adapter))
        return true;
    error = JsonError{};
    if (adapter.failed()) {
        Describe(seen, adapter, error);
        return false;
    }
    // An event refused: read again to it, keeping count of the bytes, to place it at the last
    // byte read (the bracket of an object or list, the end of a value).
    class Nothing : public JsonEvents {
        bool Null() override { return true; }
        bool Boolean(bool) override { return true; }
        bool Integer(int64_t) override { return true; }
        bool Unsigned(uint64_t) override { return true; }
        bool Number(double, std::string_view) override { return true; }
        bool String(std::string_view) override { return true; }
        bool Key(std::string_view) override { return true; }
        bool StartObject() override { return true; }
        bool EndObject() override { return true; }
        bool StartArray() override { return true; }
        bool EndArray() override { return true; }
    } nothing;
    EventsAdapter again(nothing, adapter.events());
    const char* reached = text.data();
    Library::sax_parse(TrackedInput(text.data(), &reached),
                       TrackedInput(text.data() + text.size(), &reached), &again);
    Place(seen, static_cast<size_t>(reached - text.data()) - 1, error);
    return false;
}

bool ReadJson(std::streambuf& input, JsonEvents& events, JsonError& error) {
    KeptInput kept(input);
    std::istream stream(&kept);
    EventsAdapter adapter(events);
    const bool read = Library::sax_parse(stream, &adapter);
    if (read && !kept.zeroByte())
        return true;
    error = JsonError{};
    const Seen seen = kept.seen();
    if (kept.zeroByte())
        ZeroByte(seen, *kept.zeroByte(), error);
    else if (adapter.failed())
        Describe(seen, adapter, error);
    else // an event refused: the last byte the parser took
        Place(seen, kept.taken() - 1, error);
    return false;
}

} // namespace simhost
